// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>

#include "bytes/byte_sink.h"

namespace tamblo::recording {

// Keeps what is written, for whoever wants the output as text: a
// simulator's output, or the page's recording as it is played.
class StringSink final : public ByteSink {
public:
    const std::string& Text() const { return text_; }
    // The bytes held for the text, what it has written and the room ahead.
    std::size_t Held() const { return text_.capacity(); }

protected:
    // The room doubles while small, then grows by an eighth each time: a
    // recording grows a line at a time for hours, and doubling would hold
    // up to twice what it wrote.
    bool Put(const char* bytes, std::size_t count) override
    {
        const std::size_t size = text_.size() + count;
        if (size > text_.capacity())
            text_.reserve(std::max(size, text_.capacity() < LargeBytes ? 2 * text_.capacity()
                                                                       : text_.capacity() + text_.capacity() / 8));
        text_.append(bytes, count);
        return true;
    }

private:
    static constexpr std::size_t LargeBytes = std::size_t{1} << 20;

    std::string text_;
};

}  // namespace tamblo::recording
