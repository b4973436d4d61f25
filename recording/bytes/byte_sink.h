// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace tamblo::recording {

// Where lines are written: a file (File), memory (StringSink), or whatever
// a test or a fuzzer puts in its place. Once a write has failed the sink
// stays failed and takes nothing more, so that a full disk is found by one
// look at Good() after the writes.
class ByteSink {
public:
    ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;
    virtual ~ByteSink() = default;

    void Write(const char* bytes, std::size_t count)
    {
        if (good_ && !Put(bytes, count))
            good_ = false;
    }
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Everything written so far on its way to the system.
    void Flush()
    {
        if (good_ && !Push())
            good_ = false;
    }
    bool Good() const { return good_; }
    // Takes writes again, once whatever made one fail has been put right.
    void Clear() { good_ = true; }

protected:
    // False when not all of the bytes could be taken.
    virtual bool Put(const char* bytes, std::size_t count) = 0;
    virtual bool Push() { return true; }

private:
    bool good_ = true;
};

}  // namespace tamblo::recording
