// SPDX-License-Identifier: MIT
#include "bytes/line_reader.h"

#include <new>

namespace tamblo::recording {

// Builds a line byte by byte and turns each way of stopping into a Result; running out of memory
// is reported as ReadError.
LineReader::Result LineReader::Next(std::string& line)
{
    line.clear();
    try {
        for (;;) {
            const int c = in_.Get();
            if (c == ByteSource::End) {
                if (in_.Failed())
                    return Result::ReadError;
                // For "ab" without a newline this call gives Line and sets the flag; the next
                // gives End and clears it.
                unended_ = !line.empty();
                return line.empty() ? Result::End : Result::Line;  // a last line may lack its '\n'
            }
            if (c == '\n')
                return Result::Line;
            // Tested after the newline, so exactly 4096 bytes and a '\n' still pass.
            if (line.size() == MaxLineBytes)
                return Result::TooLong;
            line += static_cast<char>(c);
        }
    } catch (const std::bad_alloc&) {
        return Result::ReadError;
    }
}

}  // namespace tamblo::recording
