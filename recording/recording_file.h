// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "byte_sink.h"
#include "byte_source.h"

namespace tamblo::recording {

// A file on the C library's streams, to read a script or a recording or to
// write one; or one of the program's standard streams, borrowed. Reading
// takes at most a line from the system at a time, so that input typed or
// piped in line by line is answered line by line.
class File final : public ByteSource, public ByteSink {
public:
    File() = default;
    ~File() override;

    static std::unique_ptr<File> StandardInput();
    static std::unique_ptr<File> StandardOutput();
    static std::unique_ptr<File> StandardError();

    // Whether it is a plain file on disk, which can be read twice (not a
    // pipe or a terminal).
    bool IsPlainFile() const;
    // The system's reason for the write that failed ("No space left on
    // device"), kept when it failed: errno is anyone's by the time a caller
    // looks at Good().
    std::string WriteFailure() const;

private:
    friend std::optional<std::string> Open(const std::string& path, File& file, bool write);
    explicit File(std::FILE* borrowed) : file_(borrowed) {}

    bool Fill() override;
    bool Restart() override;
    bool Put(const char* bytes, std::size_t count) override;
    bool Push() override;

    static constexpr std::size_t BufferBytes = 4096;

    bool Failed();

    std::FILE* file_ = nullptr;
    bool owned_ = false;
    int writeErrno_ = 0;
    std::unique_ptr<char[]> buffer_;
};

// Opens a file to read (a script or a recording) or to write (a recording),
// in binary, by its name in UTF-8 (on Windows through its UTF-16 name, so
// that any letter works). Returns the one-line reason when it cannot, naming
// the file: "cannot open 'PATH': is a directory", "cannot write 'PATH':
// Permission denied" ...
std::optional<std::string> OpenToRead(const std::string& path, File& file);
std::optional<std::string> OpenToWrite(const std::string& path, File& file);

}  // namespace tamblo::recording
