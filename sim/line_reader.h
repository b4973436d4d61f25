// SPDX-License-Identifier: MIT
#pragma once

#include <istream>
#include <string>

namespace tamblo::sim {

// Reads a script a line at a time, never holding more than MaxLineBytes of
// one line: a longer line is reported as soon as its byte MaxLineBytes + 1
// is read, and the rest of it is left unread.
class LineReader {
public:
    static constexpr std::size_t MaxLineBytes = 4096;

    enum class Result { Line, End, TooLong, ReadError };

    explicit LineReader(std::istream& in) : in_(in) {}

    // The next line, without its '\n', in `line`.
    Result Next(std::string& line);

private:
    std::istream& in_;
};

}  // namespace tamblo::sim
