// SPDX-License-Identifier: MIT
#include "sim/script_command.h"

#include <array>

#include "format/decimal_number.h"
#include "bytes/quoted.h"
#include "format/recorded_event.h"
#include "format/words.h"

namespace tamblo::sim {
namespace {

using recording::Quoted;
using recording::QuotedExcerpt;

using Kind = ScriptCommand::Kind;

struct Syntax {
    std::string_view name;
    Kind kind;
    int arguments;
    std::int64_t min;
    std::int64_t max;
};

// One wait, or one message held open, of up to almost 25 days. A run's clock
// goes on past that over several commands, into the times only a recording
// of a window left open for weeks holds (recording::MaxMs); a single command
// as long as those would keep the simulator busy for days.
constexpr std::int64_t MaxCommandMs = 2147483647;
static_assert(MaxCommandMs <= recording::MaxMs);

constexpr std::array<Syntax, 5> Commands{{
    {"wait", Kind::Wait, 1, 0, MaxCommandMs},
    {"key", Kind::Key, 1, 0, 65535},
    {"press", Kind::Press, 0, 0, 0},
    {"move", Kind::Move, 2, -32768, 32767},
    {"notice", Kind::Notice, 1, 0, MaxCommandMs},
}};

std::string ArgumentCountError(const Syntax& syntax, std::size_t given)
{
    std::string expected = syntax.arguments == 0 ? "no arguments"
        : syntax.arguments == 1                  ? "1 argument"
                                                 : std::to_string(syntax.arguments) + " arguments";
    return Quoted(syntax.name) + " takes " + expected + ", got " + std::to_string(given);
}

}  // namespace

ParsedLine ParseScriptLine(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // At most four words are kept; the count goes on, so that extra
    // arguments can be reported.
    std::array<std::string_view, 4> words;
    const std::size_t count = recording::SplitWords(line, recording::Separator::Blanks, words);
    if (count == 0 || words[0].front() == '#')
        return {};

    const Syntax* syntax = nullptr;
    for (const Syntax& s : Commands)
        if (s.name == words[0])
            syntax = &s;
    if (!syntax)
        return {{}, "unknown command " + QuotedExcerpt(words[0])};
    if (count - 1 != static_cast<std::size_t>(syntax->arguments))
        return {{}, ArgumentCountError(*syntax, count - 1)};

    ParsedLine parsed;
    parsed.command.kind = syntax->kind;
    std::int64_t* slots[] = {&parsed.command.first, &parsed.command.second};
    for (int i = 0; i < syntax->arguments; ++i) {
        const std::string_view word = words[static_cast<std::size_t>(i) + 1];
        switch (recording::ParseDecimal(word, syntax->min, syntax->max, *slots[i])) {
        case recording::NumberStatus::Ok:
            break;
        case recording::NumberStatus::Malformed:
            return {{}, QuotedExcerpt(word) + " is not a number"};
        case recording::NumberStatus::OutOfRange:
            return {{}, QuotedExcerpt(word) + " is out of range for " + Quoted(syntax->name) + " ("
                    + std::to_string(syntax->min) + " to " + std::to_string(syntax->max) + ")"};
        }
    }
    return parsed;
}

}  // namespace tamblo::sim
