// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace tamblo::recording {

// Reads a stream line by line and never holds more than `limit` bytes of one
// line, however long the line in the stream.
class LineReader {
public:
    enum class Result {
        Line,     // a whole line, ended by a newline
        Unended,  // the stream ended in the middle of a line
        TooLong,  // more than `limit` bytes before the newline
        End,      // nothing more to read
        Failed,   // the stream could not be read
    };

    // `alreadyRead` lines have been taken from the stream before.
    LineReader(std::istream& in, std::size_t limit, long long alreadyRead = 0)
        : in_(in), limit_(limit), number_(alreadyRead) {}

    // The next line into `line`, without its newline or a carriage return
    // before it. `line` keeps its capacity from one line to the next.
    Result Next(std::string& line);

    // The number of the line last read, from 1.
    long long Number() const { return number_; }

private:
    std::istream& in_;
    std::size_t limit_;
    long long number_;
};

}  // namespace tamblo::recording
