// SPDX-License-Identifier: MIT
#include "sim/state_format.h"

#include "format/line_builder.h"
#include "format/state_words.h"

namespace tamblo::sim {

// Both reports open with the time and a space and end with a newline, which FormatReport counts in
// its returned length; it writes no null after it.
std::size_t FormatReport(char* buffer, std::int64_t time, std::string_view what, const Playfield& pf)
{
    recording::LineBuilder line(buffer);
    // Cut to 64 characters so that a long `what` cannot overrun the caller's buffer.
    line.Number(time).Text(" ").Text(what.substr(0, 64)).Text(" ");
    std::size_t length = line.Length();
    length += recording::FormatStateWords(buffer + length, pf);
    buffer[length++] = '\n';
    return length;
}

std::string NoticeReport(std::int64_t time, std::string_view verb, std::string_view text)
{
    std::string line = std::to_string(time);
    line += ' ';
    line += verb;
    line += ' ';
    line += text;
    line += '\n';
    return line;
}

}  // namespace tamblo::sim
