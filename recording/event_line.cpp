// SPDX-License-Identifier: MIT
#include "event_line.h"

#include <algorithm>
#include <array>

#include "decimal_number.h"
#include "line_builder.h"
#include "quoted.h"
#include "state_words.h"

namespace tamblo::recording {
namespace {

// A line: its name, and how many numbers come between the time and the check
// value, each within [min, max]. The lines that reach no handler come last.
struct HandlerSyntax {
    std::string_view name;
    EventKind kind;
    // The timer's number for a tick and 0 for the other kinds; SyntaxOf needs it to tell the five
    // timer lines apart.
    int timer;
    int arguments;
    std::string_view argumentNames;
    std::int64_t min;
    std::int64_t max;
};

// ParseEventLine looks up names only among these first rows and deals with the rest by itself. A
// new handler's row goes before "notice", with this count raised, or its line is read as an
// unknown event.
constexpr std::size_t HandlerCount = 9;
constexpr std::array<HandlerSyntax, HandlerCount + 3> Lines{{
    {"FormCreate", EventKind::FormCreate, 0, 0, "", 0, 0},
    {"Timer1Timer", EventKind::Timer, 1, 0, "", 0, 0},
    {"Timer2Timer", EventKind::Timer, 2, 0, "", 0, 0},
    {"Timer3Timer", EventKind::Timer, 3, 0, "", 0, 0},
    {"Timer4Timer", EventKind::Timer, 4, 0, "", 0, 0},
    {"Timer5Timer", EventKind::Timer, 5, 0, "", 0, 0},
    {"FormKeyDown", EventKind::KeyDown, 0, 1, "CODE ", 0, 65535},
    {"FormMouseDown", EventKind::MouseDown, 0, 2, "X Y ", -32768, 32767},
    {"FormMouseMove", EventKind::MouseMove, 0, 2, "X Y ", -32768, 32767},
    {"notice", EventKind::Notice, 0, 0, "", 0, 0},
    {"dismiss", EventKind::Dismiss, 0, 0, "", 0, 0},
    {"end", EventKind::End, 0, 0, "", 0, 0},
}};

const HandlerSyntax* SyntaxOf(const GameEvent& event)
{
    // A key's code is also held in `number`, so it is compared for ticks only; a tick of a timer
    // outside 1 to 5 finds no row.
    const int timer = event.kind == EventKind::Timer ? event.number : 0;
    for (const HandlerSyntax& syntax : Lines)
        if (syntax.kind == event.kind && syntax.timer == timer)
            return &syntax;
    return nullptr;
}

// The numbers an event's line carries between its name and its check value.
std::array<std::int32_t, 2> ArgumentsOf(const GameEvent& event, const HandlerSyntax& syntax)
{
    if (syntax.arguments == 1)
        return {event.number, 0};
    // Lines without arguments get here too; callers read only as many values as the row's
    // `arguments` says.
    return {event.x, event.y};
}

// Splits at single spaces; at most `words.size()` are kept, the count goes on.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, 6>& words)
{
    std::size_t count = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t space = line.find(' ', i);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        // A handler's line has at most five fields, so six slots are enough, while a message's
        // words may run past them and are only counted. Two spaces in a row give an empty field,
        // and an empty line counts as one empty field.
        if (count < words.size())
            words[count] = line.substr(i, end - i);
        ++count;
        if (space == std::string_view::npos)
            return count;
        i = space + 1;
    }
}

bool ParseInteger(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    return ParseDecimal(word, min, max, value) == NumberStatus::Ok;
}

bool ParseCheck(std::string_view word, std::uint64_t& value)
{
    // Sixteen digits of four bits fill the 64-bit value exactly, so the shifts below lose nothing.
    if (word.size() != 16)
        return false;
    value = 0;
    for (char c : word) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

std::string ParseHandler(const HandlerSyntax& syntax, const std::array<std::string_view, 6>& fields,
                         std::size_t count, RecordedEvent& parsed)
{
    // Time, name, arguments and check value: a FormMouseDown line needs 2 + 2 + 1 = 5 fields.
    // ParseEventLine has already refused a count below 2, so the `count - 2` in the message cannot
    // wrap round.
    const std::size_t wanted = 2 + static_cast<std::size_t>(syntax.arguments) + 1;
    if (count != wanted)
        return Quoted(syntax.name) + " takes " + std::string(syntax.argumentNames) + "CHECK after the time, got "
            + std::to_string(count - 2) + (count - 2 == 1 ? " field" : " fields");
    parsed.event = {syntax.kind, syntax.timer, 0, 0};
    // The row's numbers go to x and y in turn, except that a key's code goes to `number`. For a
    // tick, `number` already holds the timer from the row.
    std::int32_t* slots[] = {&parsed.event.x, &parsed.event.y};
    if (syntax.kind == EventKind::KeyDown)
        slots[0] = &parsed.event.number;
    for (int i = 0; i < syntax.arguments; ++i) {
        const std::string_view word = fields[2 + static_cast<std::size_t>(i)];
        std::int64_t value = 0;
        if (!ParseInteger(word, syntax.min, syntax.max, value))
            return Quoted(word) + " is not a number from " + std::to_string(syntax.min) + " to "
                + std::to_string(syntax.max);
        *slots[i] = static_cast<std::int32_t>(value);
    }
    if (!ParseCheck(fields[wanted - 1], parsed.check))
        return Quoted(fields[wanted - 1]) + " is not a check value (16 lowercase hexadecimal digits)";
    return {};
}

}  // namespace

std::string_view EventName(const GameEvent& event)
{
    const HandlerSyntax* syntax = SyntaxOf(event);
    return syntax ? syntax->name : std::string_view();
}

// Gives the event without its time or check value, and a message with its text quoted; an end line
// gives only its name, not its state words.
std::string Described(const RecordedEvent& recorded)
{
    const GameEvent& event = recorded.event;
    if (event.kind == EventKind::Notice)
        return "notice " + Quoted(recorded.text);
    std::string text(EventName(event));
    if (const HandlerSyntax* syntax = SyntaxOf(event)) {
        const auto arguments = ArgumentsOf(event, *syntax);
        for (int i = 0; i < syntax->arguments; ++i)
            text.append(" ").append(std::to_string(arguments[static_cast<std::size_t>(i)]));
    }
    return text;
}

std::string CheckText(std::uint64_t check)
{
    char text[16];
    LineBuilder(text).Hex64(check);
    // The sixteen digits fill the array with no terminating zero, so the length has to be passed.
    return std::string(text, sizeof text);
}

// The builder is given no size, so the caller's buffer must have room for the longest line. The
// length returned includes the line break.
std::size_t FormatEventLine(char* buffer, std::int64_t ms, const GameEvent& event, std::uint64_t check)
{
    LineBuilder line(buffer);
    line.Number(ms).Text(" ").Text(EventName(event)).Text(" ");
    if (const HandlerSyntax* syntax = SyntaxOf(event)) {
        const auto arguments = ArgumentsOf(event, *syntax);
        for (int i = 0; i < syntax->arguments; ++i)
            line.Number(arguments[static_cast<std::size_t>(i)]).Text(" ");
    }
    line.Hex64(check).Text("\n");
    return line.Length();
}

std::string ParseEventLine(std::string_view line, RecordedEvent& parsed)
{
    // The caller may reuse `parsed`, so what an earlier line left is cleared first. After a
    // failure it may be partly filled and is not to be used.
    parsed.text.clear();
    parsed.check = 0;
    std::array<std::string_view, 6> fields;
    const std::size_t count = SplitFields(line, fields);
    if (!ParseInteger(fields[0], 0, MaxMs, parsed.ms))
        return Quoted(fields[0]) + " is not a time (0 to " + std::to_string(MaxMs) + " milliseconds)";
    if (count < 2)
        return "an event is missing after the time";
    const std::string_view name = fields[1];
    // Everything after the name's space, inner spaces kept: in "100 notice Hi there" it starts at
    // 3 + 6 + 2 = 11. For "100 notice", ten characters long, the limit keeps substr from throwing.
    const std::string_view rest = line.substr(std::min(line.size(), fields[0].size() + name.size() + 2));
    if (name == "notice") {
        // "100 notice " splits into three fields with the last one empty, so the count alone would
        // let an empty message through.
        if (count < 3 || rest.empty())
            return "'notice' needs the message's text";
        parsed.event = {EventKind::Notice, 0, 0, 0};
        parsed.text.assign(rest);
        return {};
    }
    if (name == "dismiss") {
        if (count != 2)
            return "'dismiss' takes nothing after it";
        parsed.event = {EventKind::Dismiss, 0, 0, 0};
        return {};
    }
    if (name == "end") {
        // Only the form of the state words is checked here; they are kept as text, with no look at
        // whether they fit the game.
        if (count < 3 || !WellFormedStateWords(rest))
            return "'end' needs the playfield's state (board=X,Y ball=X,Y ... timers=EEEEE)";
        parsed.event = {EventKind::End, 0, 0, 0};
        parsed.text.assign(rest);
        return {};
    }
    for (std::size_t i = 0; i < HandlerCount; ++i)
        if (Lines[i].name == name)
            return ParseHandler(Lines[i], fields, count, parsed);
    return "unknown event " + Quoted(name);
}

}  // namespace tamblo::recording
