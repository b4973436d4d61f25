// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "sim/script_command.h"

namespace tamblo::sim {
namespace {

using Kind = ScriptCommand::Kind;

// Arguments the command does not take are expected as 0, so `press` gives 0 and 0.
struct GoodLine {
    const char* text;
    Kind kind;
    std::int64_t first;
    std::int64_t second;
};

TEST(ScriptLine, ParsesEveryCommand)
{
    // The limits themselves are accepted, as 65535 is for a key. Numbers are decimal even with
    // leading zeros, so 007 is 7, and a carriage return at the end counts as blank, so that
    // scripts with CRLF line ends work. Blank and comment lines give Nothing without an error.
    const GoodLine lines[] = {
        {"wait 20", Kind::Wait, 20, 0},
        {"wait 2147483647", Kind::Wait, 2147483647, 0},
        {"key 13", Kind::Key, 13, 0},
        {"key 65535", Kind::Key, 65535, 0},
        {"key 007", Kind::Key, 7, 0},
        {"press", Kind::Press, 0, 0},
        {"move -32768 32767", Kind::Move, -32768, 32767},
        {"move -0 5", Kind::Move, 0, 5},
        {"notice 1500", Kind::Notice, 1500, 0},
        {"  \twait \t 5  \t", Kind::Wait, 5, 0},
        {"wait 5\r", Kind::Wait, 5, 0},
        {"", Kind::Nothing, 0, 0},
        {" \t \r", Kind::Nothing, 0, 0},
        {"# wait 5", Kind::Nothing, 0, 0},
        {"   #anything at all", Kind::Nothing, 0, 0},
    };
    for (const GoodLine& line : lines) {
        const ParsedLine parsed = ParseScriptLine(line.text);
        EXPECT_EQ(parsed.error, "") << line.text;
        EXPECT_EQ(parsed.command.kind, line.kind) << line.text;
        EXPECT_EQ(parsed.command.first, line.first) << line.text;
        EXPECT_EQ(parsed.command.second, line.second) << line.text;
    }
}

TEST(ScriptLine, ExplainsWhatIsWrong)
{
    // The argument count is checked before the arguments: `wait 3 # soon` has three, since #
    // starts a comment only as the first thing on a line, and is refused for the count though # is
    // no number either. A vertical tab does not separate words, so it stays in the command's name
    // and is escaped as \x0b. Digits too many for 64 bits are still a number, only out of range.
    const std::pair<const char*, const char*> lines[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Wait 3", "unknown command 'Wait'"},
        {"wait 3 # soon", "'wait' takes 1 argument, got 3"},
        {"wait", "'wait' takes 1 argument, got 0"},
        {"press 1", "'press' takes no arguments, got 1"},
        {"move 5", "'move' takes 2 arguments, got 1"},
        {"move 1 2 3 4 5", "'move' takes 2 arguments, got 5"},
        {"wait 1.5", "'1.5' is not a number"},
        {"wait +5", "'+5' is not a number"},
        {"wait -", "'-' is not a number"},
        {"key 0x0d", "'0x0d' is not a number"},
        {"wait\v5", "unknown command 'wait\\x0b5'"},
        {"wait -1", "'-1' is out of range for 'wait' (0 to 2147483647)"},
        {"wait 2147483648", "'2147483648' is out of range for 'wait' (0 to 2147483647)"},
        {"notice 99999999999999999999999", "'99999999999999999999999' is out of range for 'notice' (0 to 2147483647)"},
        {"key 65536", "'65536' is out of range for 'key' (0 to 65535)"},
        {"move 0 -32769", "'-32769' is out of range for 'move' (-32768 to 32767)"},
    };
    for (const auto& [text, error] : lines)
        EXPECT_EQ(ParseScriptLine(text).error, error) << text;
}

}  // namespace
}  // namespace tamblo::sim
