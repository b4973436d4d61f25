// SPDX-License-Identifier: MIT
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tamblo::recording {

// Writes a line into a caller's buffer without allocating: lines are written
// once per timer tick. The caller makes the buffer big enough.
class LineBuilder {
public:
    explicit LineBuilder(char* buffer) : begin_(buffer), cursor_(buffer) {}

    LineBuilder& Text(std::string_view text)
    {
        std::memcpy(cursor_, text.data(), text.size());
        cursor_ += text.size();
        return *this;
    }

    LineBuilder& Number(std::int64_t value)
    {
        cursor_ = std::to_chars(cursor_, cursor_ + 24, value).ptr;
        return *this;
    }

    // Exactly 16 lowercase hexadecimal digits.
    LineBuilder& Hex64(std::uint64_t value)
    {
        for (int shift = 60; shift >= 0; shift -= 4)
            *cursor_++ = "0123456789abcdef"[(value >> shift) & 0xfu];
        return *this;
    }

    LineBuilder& Pair(std::string_view label, std::int64_t x, std::int64_t y)
    {
        return Text(label).Number(x).Text(",").Number(y);
    }

    std::size_t Length() const { return static_cast<std::size_t>(cursor_ - begin_); }

private:
    char* begin_;
    char* cursor_;
};

}  // namespace tamblo::recording
