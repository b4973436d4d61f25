// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace tamblo::recording {

// Where a script or a recording is read from: a file (File) or bytes in
// memory (MemorySource). Bytes are taken one at a time from a window the
// source refills, so that reading a byte is no call at all most of the time,
// and the bytes a reader has not taken stay in the source for the next
// reader of the same input.
class ByteSource {
public:
    static constexpr int End = -1;

    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    virtual ~ByteSource() = default;

    // The next byte (0 to 255), or End at the end of the input or at a read
    // error; once End, End again until Rewind.
    int Get()
    {
        if (next_ == end_ && !Refill())
            return End;
        return static_cast<unsigned char>(*next_++);
    }

    // Up to `most` bytes into `into`; fewer only at the end or at an error.
    std::size_t Read(char* into, std::size_t most);

    // The bytes shown by the source and not yet taken.
    std::size_t Waiting() const { return static_cast<std::size_t>(end_ - next_); }

    // Whether reading stopped at an error rather than at the end.
    bool Failed() const { return failed_; }

    // Back to the first byte; false when this input cannot go back (a pipe).
    bool Rewind();

protected:
    // Shows the next bytes through Window; false at the end or at an error
    // (after Fail).
    virtual bool Fill() = 0;
    virtual bool Restart() = 0;
    void Window(const char* begin, const char* end)
    {
        next_ = begin;
        end_ = end;
    }
    void Fail() { failed_ = true; }

private:
    bool Refill();

    const char* next_ = nullptr;
    const char* end_ = nullptr;
    bool ended_ = false;
    bool failed_ = false;
};

// Appends the rest of `in` to `bytes`; false, having stopped, when there is
// more than `limit` bytes in all.
bool ReadAtMost(ByteSource& in, std::size_t limit, std::string& bytes);

}  // namespace tamblo::recording
