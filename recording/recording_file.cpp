// SPDX-License-Identifier: MIT
#include "recording_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "quoted.h"

namespace tamblo::recording {
namespace {

// The program reads its files on one thread: no locking for each byte.
int NextByte(std::FILE* file)
{
#ifdef _WIN32
    return _getc_nolock(file);
#else
    return getc_unlocked(file);
#endif
}

#ifdef _WIN32
// The file name Windows takes, from UTF-8; nothing for bytes that are not
// UTF-8 (the program's names come from UTF-16, so that means a bad name).
std::optional<std::wstring> Utf16(const std::string& utf8)
{
    std::wstring wide;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // Counts the bytes that follow the lead. 0x80 to 0xbf cannot lead; 0xc0 and 0xc1 would
        // only start overlong forms, and 0xf5 upwards would pass 0x10ffff.
        const int more = lead < 0x80 ? 0 : lead >= 0xc2 && lead < 0xe0 ? 1 : lead >= 0xe0 && lead < 0xf0 ? 2
                       : lead >= 0xf0 && lead < 0xf5 ? 3 : -1;
        // The lead needs its own place too: with one byte left and one more wanted, 1 <= 1
        // refuses, so the loop below stays inside the string.
        if (more < 0 || utf8.size() - i <= static_cast<std::size_t>(more))
            return std::nullopt;
        // The mask keeps the lead's payload bits: five, four or three for one, two or three
        // following bytes. For e2 82 ac it leaves 2, and the loop makes that 0x82, then 0x20ac.
        char32_t code = more == 0 ? lead : lead & (0x3f >> more);
        for (int k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3f);
        }
        static constexpr char32_t Least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, such as e0 80 80 for zero, and the surrogate range, which UTF-8
        // may not encode.
        if (code < Least[more] || code > 0x10ffff || (code >= 0xd800 && code < 0xe000))
            return std::nullopt;
        // Past 0x10000 UTF-16 needs a surrogate pair: 0x1f600 less 0x10000 is 0xf600, which splits
        // into 0xd83d and 0xde00.
        if (code >= 0x10000) {
            wide += static_cast<wchar_t>(0xd800 + ((code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            wide += static_cast<wchar_t>(code);
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return wide;
}
#endif

std::string Reason(const char* verb, const std::string& path, const char* why)
{
    return std::string(verb) + " " + Quoted(path) + ": " + why;
}

}  // namespace

// A directory opens without complaint on some systems: it is refused first.
std::optional<std::string> Open(const std::string& path, File& file, bool write)
{
    const char* verb = write ? "cannot write" : "cannot open";
#ifdef _WIN32
    const std::optional<std::wstring> name = Utf16(path);
    if (!name)
        return Reason(verb, path, "not a file name");
    struct _stat64 status{};
    if (_wstat64(name->c_str(), &status) == 0 && (status.st_mode & _S_IFDIR))
        return Reason(verb, path, "is a directory");
    errno = 0;
    file.file_ = _wfopen(name->c_str(), write ? L"wb" : L"rb");
#else
    struct stat status{};
    // A failing stat is no refusal: a file about to be written may not exist yet, and fopen gives
    // the reason for anything else.
    if (stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return Reason(verb, path, "is a directory");
    // Cleared so that an error left by the stat above is not reported as the reason fopen failed.
    errno = 0;
    file.file_ = std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
    if (!file.file_)
        return Reason(verb, path, errno ? std::strerror(errno) : "unknown error");
    // Set only after a successful open, since it makes the destructor close the stream.
    file.owned_ = true;
    return std::nullopt;
}

std::optional<std::string> OpenToRead(const std::string& path, File& file)
{
    return Open(path, file, false);
}

std::optional<std::string> OpenToWrite(const std::string& path, File& file)
{
    return Open(path, file, true);
}

File::~File()
{
    // The result of fclose is dropped, so a caller who must know that the last bytes were written
    // calls Push first.
    if (owned_)
        std::fclose(file_);
}

std::unique_ptr<File> File::StandardInput()
{
    return std::unique_ptr<File>(new File(stdin));
}

std::unique_ptr<File> File::StandardOutput()
{
    return std::unique_ptr<File>(new File(stdout));
}

std::unique_ptr<File> File::StandardError()
{
    return std::unique_ptr<File>(new File(stderr));
}

bool File::IsPlainFile() const
{
#ifdef _WIN32
    struct _stat64 status{};
    return file_ && _fstat64(_fileno(file_), &status) == 0 && (status.st_mode & _S_IFREG);
#else
    struct stat status{};
    // Asks about the open stream, not a path, so standard input redirected from a file can be told
    // from a pipe.
    return file_ && fstat(fileno(file_), &status) == 0 && S_ISREG(status.st_mode);
#endif
}

// Up to the end of a line, so that a reader is never kept waiting for bytes
// past the line it asked for.
bool File::Fill()
{
    if (!file_)
        return false;
    // Made at the first read, so a File that is only written to needs no buffer.
    if (!buffer_)
        buffer_ = std::make_unique<char[]>(BufferBytes);
    std::size_t count = 0;
    int c = 0;
    // The count is tested first: the other way round, a byte would be read and lost when the
    // buffer is full.
    while (count < BufferBytes && (c = NextByte(file_)) != EOF) {
        buffer_[count++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    // EOF stands for both the end and an error, and ferror tells them apart. Bytes read before an
    // error are still handed over.
    if (count == 0 && std::ferror(file_))
        Fail();
    Window(buffer_.get(), buffer_.get() + count);
    return count > 0;
}

bool File::Restart()
{
    if (!file_)
        return false;
    // Drops the end and error marks of the first reading. The seek fails on a pipe, which cannot
    // be read twice this way.
    std::clearerr(file_);
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool File::Put(const char* bytes, std::size_t count)
{
    errno = 0;
    // Failed runs only when the write fell short, before another call can change errno. With no
    // stream errno stays 0, which WriteFailure words as "unknown error".
    return (file_ && std::fwrite(bytes, 1, count, file_) == count) || Failed();
}

bool File::Push()
{
    errno = 0;
    // Output is buffered, so a full disk may show only here, after each Put has succeeded.
    return (file_ && std::fflush(file_) == 0) || Failed();
}

// Always false: the write failed, and why is kept.
bool File::Failed()
{
    writeErrno_ = errno;
    return false;
}

std::string File::WriteFailure() const
{
    return writeErrno_ ? std::strerror(writeErrno_) : "unknown error";
}

}  // namespace tamblo::recording
