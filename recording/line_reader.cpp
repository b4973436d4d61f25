// SPDX-License-Identifier: MIT
#include "line_reader.h"

namespace tamblo::recording {

// Collects one line from the stream's buffer, character by character, dropping the newline.
// Reading the buffer directly does not update the stream's own state, so the end and a thrown
// error are set by hand; the next call then stops at the check at the top.
LineReader::Result LineReader::Next(std::string& line)
{
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer || !in_.good())
        return in_.bad() ? Result::ReadError : Result::End;
    using Traits = std::istream::traits_type;
    try {
        for (;;) {
            const Traits::int_type c = buffer->sbumpc();
            if (Traits::eq_int_type(c, Traits::eof())) {
                in_.setstate(std::ios::eofbit);
                unended_ = !line.empty();
                return line.empty() ? Result::End : Result::Line;  // a last line may lack its '\n'
            }
            if (Traits::to_char_type(c) == '\n')
                return Result::Line;
            // Tested before adding, so a line of exactly MaxLineBytes still passes.
            if (line.size() == MaxLineBytes)
                return Result::TooLong;
            line += Traits::to_char_type(c);
        }
    } catch (...) {
        in_.setstate(std::ios::badbit);
        return Result::ReadError;
    }
}

}  // namespace tamblo::recording
