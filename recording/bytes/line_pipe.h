// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "bytes/byte_sink.h"
#include "bytes/byte_source.h"

namespace tamblo::recording {

// Lines that one stage writes and the next reads, in memory: the expansion
// of a compact recording into the reader of the whole form, while a replay
// is prepared a slice at a time. The reader is shown one whole line at a
// time, and what it has read is let go, so the pipe holds only the lines in
// between. A source that ends stays ended: read only while Lines() has the
// lines the reader takes, or once the pipe is closed.
class LinePipe final : public ByteSink, public ByteSource {
public:
    // Whole lines written and not yet read.
    long long Lines() const { return lines_; }
    // Every byte ever written, read or not.
    std::size_t Written() const { return written_total_; }
    // Nothing more will be written: the reader meets the end after the last line.
    void Close() { closed_ = true; }
    bool Closed() const { return closed_; }

protected:
    bool Put(const char* bytes, std::size_t count) override
    {
        written_.append(bytes, count);
        written_total_ += count;
        lines_ += std::count(bytes, bytes + count, '\n');
        return true;
    }

    bool Fill() override
    {
        const std::size_t newline = written_.find('\n', read_);
        const std::size_t end = newline == std::string::npos ? written_.size() : newline + 1;
        if (end == read_ || (newline == std::string::npos && !closed_))
            return false;
        shown_.assign(written_, read_, end - read_);
        read_ = end;
        if (newline != std::string::npos)
            --lines_;
        if (read_ > LetGoBytes && read_ * 2 > written_.size()) {
            written_.erase(0, read_);
            read_ = 0;
        }
        Window(shown_.data(), shown_.data() + shown_.size());
        return true;
    }

    bool Restart() override { return false; }

private:
    static constexpr std::size_t LetGoBytes = 1 << 16;

    std::string written_;
    std::size_t read_ = 0;  // where the reader's next line begins in written_
    std::string shown_;     // the line the reader is reading
    long long lines_ = 0;
    std::size_t written_total_ = 0;
    bool closed_ = false;
};

}  // namespace tamblo::recording
