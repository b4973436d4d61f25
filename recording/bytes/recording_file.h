// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_sink.h"
#include "bytes/byte_source.h"

namespace tamblo::recording {

// Which file a name leads to, whatever the name: the device and inode, or on
// Windows the volume's serial number and the file's index. Two names of one
// file (a link, another spelling, upper case on Windows) give the same.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

struct RecordingTarget;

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

    // The system's reason for the write that failed ("No space left on
    // device"), kept when it failed: errno is anyone's by the time a caller
    // looks at Good().
    std::string WriteFailure() const;
    // Which file it is; nothing when the system cannot say.
    std::optional<FileIdentity> Identity() const;
    // Whether it is a pipe (a FIFO), which may have no one writing to it.
    bool IsPipe() const;

private:
    friend std::optional<std::string> Open(const std::string& path, File& file, bool write);
    friend std::optional<std::string> OpenToRecord(const std::string& path, File& file,
                                                   const RecordingTarget& target);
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
#ifdef _WIN32
    // A recording is written straight to the system, which says why a write
    // failed (writeSystemError_); the C library's errno does not always.
    bool PutDirect(const char* bytes, std::size_t count);
    bool direct_ = false;
    unsigned long writeSystemError_ = 0;
#endif
    std::unique_ptr<char[]> buffer_;
};

// Opens a file to read (a script or a recording) or to write (a recording),
// in binary, by its name in UTF-8 (on Windows through its UTF-16 name, so
// that any letter works). Returns the one-line reason when it cannot, naming
// the file: "cannot open 'PATH': is a directory", "cannot write 'PATH':
// Permission denied" ... A pipe opens without waiting for a writer: with
// nobody writing it reads as empty.
std::optional<std::string> OpenToRead(const std::string& path, File& file);
std::optional<std::string> OpenToWrite(const std::string& path, File& file);

// How a game's recording may be opened.
struct RecordingTarget {
    // An existing file may be replaced (it is emptied once it is locked).
    bool replace = false;
    // What the refusal of an existing file adds, saying how to replace it.
    std::string_view howToReplace;
    // The file being replayed, which must never be recorded over.
    std::optional<FileIdentity> replaying;
};

// Opens a file to record a game in, never destroying one without being told
// to: an existing file is refused unless `target.replace`, the replayed file
// always; a file another program is recording to (it holds the lock, kept
// while this file is open) is refused too, before anything is cut. Pipes
// and devices are written as they are. On Windows a device's name (nul,
// con, aux, com1 ...), which would swallow the recording, is refused.
std::optional<std::string> OpenToRecord(const std::string& path, File& file, const RecordingTarget& target);

// Whether Windows takes `path` for a device instead of a file: its last part
// is con, prn, aux, nul, com1 to com9 or lpt1 to lpt9, in any case, with any
// extension. Known on every system, so that it can be tested anywhere.
bool IsWindowsDeviceName(std::string_view path);

}  // namespace tamblo::recording
