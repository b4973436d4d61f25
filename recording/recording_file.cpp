// SPDX-License-Identifier: MIT
#include "recording_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "quoted.h"

namespace tamblo::recording {
namespace {

// A directory opens without complaint on some systems: it is refused first.
template <typename Stream>
std::optional<std::string> Open(const std::string& path, Stream& file, std::ios::openmode mode, const char* verb)
{
    std::filesystem::path name;
    try {
        name = PathFromUtf8(path);
    } catch (const std::exception&) {
        return std::string(verb) + " " + Quoted(path) + ": not a file name";
    }
    std::error_code ec;
    if (std::filesystem::is_directory(name, ec))
        return std::string(verb) + " " + Quoted(path) + ": is a directory";
    errno = 0;
    file.open(name, mode);
    if (!file)
        return std::string(verb) + " " + Quoted(path) + ": " + (errno ? std::strerror(errno) : "unknown error");
    return std::nullopt;
}

}  // namespace

std::filesystem::path PathFromUtf8(const std::string& utf8)
{
    // char8_t text: UTF-8 to UTF-16 on Windows, taken byte for byte elsewhere.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::optional<std::string> OpenToRead(const std::string& path, std::ifstream& file)
{
    return Open(path, file, std::ios::binary, "cannot open");
}

std::optional<std::string> OpenToWrite(const std::string& path, std::ofstream& file)
{
    return Open(path, file, std::ios::binary | std::ios::trunc, "cannot write");
}

}  // namespace tamblo::recording
