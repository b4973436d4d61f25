// SPDX-License-Identifier: MIT
#include "line_reader.h"

namespace tamblo::recording {

LineReader::Result LineReader::Next(std::string& line)
{
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer || !in_.good())
        return in_.bad() ? Result::Failed : Result::End;
    ++number_;
    for (;;) {
        int c = std::char_traits<char>::eof();
        try {
            c = buffer->sbumpc();
        } catch (...) {
            in_.setstate(std::ios::badbit);
            return Result::Failed;
        }
        if (c == std::char_traits<char>::eof()) {
            in_.setstate(std::ios::eofbit);
            if (line.empty()) {
                --number_;
                return Result::End;
            }
            return Result::Unended;
        }
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return Result::Line;
        }
        if (line.size() == limit_)
            return Result::TooLong;
        line.push_back(static_cast<char>(c));
    }
}

}  // namespace tamblo::recording
