// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "bytes/byte_source.h"

namespace tamblo::recording {

// Reads a script or a recording a line at a time, never holding more than MaxLineBytes of
// one line: a longer line is reported as soon as its byte MaxLineBytes + 1
// is read, and the rest of it is left unread.
class LineReader {
public:
    static constexpr std::size_t MaxLineBytes = 4096;

    enum class Result { Line, End, TooLong, ReadError };

    explicit LineReader(ByteSource& in) : in_(in) {}

    // The next line, without its '\n', in `line`.
    Result Next(std::string& line);

    // Whether the line last read ended the input without a '\n'.
    bool Unended() const { return unended_; }

private:
    ByteSource& in_;
    bool unended_ = false;
};

}  // namespace tamblo::recording
