// SPDX-License-Identifier: MIT
#include "format/event_line.h"

#include <algorithm>
#include <array>
#include <utility>

#include "format/decimal_number.h"
#include "format/line_builder.h"
#include "bytes/quoted.h"
#include "format/state_words.h"
#include "format/words.h"

namespace tamblo::recording {
namespace {

// A line: its name, and how many numbers come between the time and the check
// value, each within [min, max]. The lines that reach no handler come last.
struct LineSyntax {
    std::string_view name;
    EventKind kind;
    // Zero for every kind but Timer, where it tells apart the five rows that share that kind.
    int timer;
    int arguments;
    // Ends in a space when not empty, so that ParseHandler can put "CHECK" straight after it.
    std::string_view argumentNames;
    std::int64_t min;
    std::int64_t max;
};

// Both lookups, the reading and the writing of lines go by this table, so a name or argument count
// changed here changes both directions. The key code's range is what fits the 16-bit cast in
// DeliverEvent.
constexpr std::array<LineSyntax, 12> Lines{{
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

// The most fields any line has: time, name, two numbers, check value, and
// one more to tell a line with too many.
using Fields = std::array<std::string_view, 6>;

const LineSyntax* SyntaxOf(const GameEvent& event)
{
    // The number counts only for timers: a key event holds its code there, and comparing 39 with
    // the row's 0 would find nothing. A timer numbered 6 has no row and gives null.
    const int timer = event.kind == EventKind::Timer ? event.number : 0;
    for (const LineSyntax& syntax : Lines)
        if (syntax.kind == event.kind && syntax.timer == timer)
            return &syntax;
    return nullptr;
}

const LineSyntax* SyntaxNamed(std::string_view name)
{
    for (const LineSyntax& syntax : Lines)
        if (syntax.name == name)
            return &syntax;
    return nullptr;
}

// The numbers an event's line carries between its name and its check value.
std::array<std::int32_t, 2> ArgumentsOf(const GameEvent& event, const LineSyntax& syntax)
{
    // The one row with a single argument is FormKeyDown, whose code is in `number`. Rows with none
    // also get a pair back, but callers read no further than `arguments`.
    if (syntax.arguments == 1)
        return {event.number, 0};
    return {event.x, event.y};
}

bool ParseInteger(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    return ParseDecimal(word, min, max, value) == NumberStatus::Ok;
}


// The bytes a message's text cannot hold as they are, and how it writes them.
constexpr std::array<std::pair<char, char>, 3> Escapes{{{'\\', '\\'}, {'\n', 'n'}, {'\r', 'r'}}};

// One pass over the text, with the backslash itself in the table. That keeps a real line feed
// (written \n) distinct from a backslash followed by the letter n (written \\n).
void AppendEscaped(std::string& line, std::string_view text)
{
    for (const char c : text) {
        const auto escape = std::find_if(Escapes.begin(), Escapes.end(), [c](const auto& e) { return e.first == c; });
        if (escape == Escapes.end()) {
            line += c;
        } else {
            line += '\\';
            line += escape->second;
        }
    }
}

// False when a backslash starts no escape.
bool Unescape(std::string_view escaped, std::string& text)
{
    text.clear();
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != '\\') {
            text += escaped[i];
            continue;
        }
        // Steps from the backslash to the letter after it; a backslash that ends the text has none
        // and is refused.
        if (++i == escaped.size())
            return false;
        const char written = escaped[i];
        const auto escape =
            std::find_if(Escapes.begin(), Escapes.end(), [written](const auto& e) { return e.second == written; });
        if (escape == Escapes.end())
            return false;
        text += escape->first;
    }
    return true;
}

// Returns the reason a line is bad, or an empty string. `parsed` may be partly filled when a
// reason comes back, so it counts only after an empty one. The caller has made sure of at least
// two fields, which keeps `count - 2` from wrapping below zero.
std::string ParseHandler(const LineSyntax& syntax, const Fields& fields, std::size_t count, RecordedEvent& parsed)
{
    // Time and name, the arguments, then the check value: 3 fields for FormCreate, 4 for
    // FormKeyDown, 5 for FormMouseMove.
    const std::size_t wanted = 2 + static_cast<std::size_t>(syntax.arguments) + 1;
    if (count != wanted)
        return Quoted(syntax.name) + " takes " + std::string(syntax.argumentNames) + "CHECK after the time, got "
            + std::to_string(count - 2) + (count - 2 == 1 ? " field" : " fields");
    // The row's timer becomes the event's number, so Timer3Timer gives 3 and the other names start
    // from 0.
    parsed.event = {syntax.kind, syntax.timer, 0, 0};
    std::int32_t* slots[] = {&parsed.event.x, &parsed.event.y};
    // A key's code goes where ArgumentsOf and DeliverEvent look for it, in `number`; mouse
    // positions keep the x and y slots.
    if (syntax.kind == EventKind::KeyDown)
        slots[0] = &parsed.event.number;
    for (int i = 0; i < syntax.arguments; ++i) {
        const std::string_view word = fields[2 + static_cast<std::size_t>(i)];
        std::int64_t value = 0;
        if (!ParseInteger(word, syntax.min, syntax.max, value))
            return QuotedExcerpt(word) + " is not a number from " + std::to_string(syntax.min) + " to "
                + std::to_string(syntax.max);
        *slots[i] = static_cast<std::int32_t>(value);
    }
    if (!ParseCheck(fields[wanted - 1], parsed.check))
        return QuotedExcerpt(fields[wanted - 1]) + " is not a check value (16 lowercase hexadecimal digits)";
    return {};
}

// A line that reaches no handler: what follows its name is `rest`.
std::string ParseOther(const LineSyntax& syntax, std::size_t count, std::string_view rest, RecordedEvent& parsed)
{
    parsed.event = {syntax.kind, 0, 0, 0};
    switch (syntax.kind) {
    case EventKind::Notice:
        if (count < 3 || rest.empty())
            return Quoted(syntax.name) + " needs the message's text";
        // The text is unescaped straight into `parsed`, so it may hold a partial message when this
        // fails.
        if (!Unescape(rest, parsed.text))
            return "a backslash in a message's text must start \\\\, \\n or \\r";
        return {};
    case EventKind::Dismiss:
        if (count != 2)
            return Quoted(syntax.name) + " takes nothing after it";
        return {};
    // Only 'end' comes here, since the caller sends every handler's line to ParseHandler. The
    // state is checked for form and kept as text, not compared with a game.
    default:
        if (count < 3 || !WellFormedStateWords(rest))
            return Quoted(syntax.name) + " needs the playfield's state (board=X,Y ball=X,Y ... timers=EEEEE)";
        parsed.text.assign(rest);
        return {};
    }
}

// Must agree with DeliverEvent: a kind not listed here is parsed as a handler's line, with
// arguments and a check value.
bool ReachesAHandler(EventKind kind)
{
    return kind != EventKind::Notice && kind != EventKind::Dismiss && kind != EventKind::End;
}

}  // namespace

// Takes exactly what Hex64 writes, so capitals and shorter words are refused. On a bad digit
// `value` is left holding the digits before it.
bool ParseCheck(std::string_view word, std::uint64_t& value)
{
    if (word.size() != 16)
        return false;
    value = 0;
    for (char c : word) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up by 4 bits; 16 digits fill the 64 bits exactly, so
        // none is pushed out.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

std::string_view EventName(const GameEvent& event)
{
    const LineSyntax* syntax = SyntaxOf(event);
    return syntax ? syntax->name : std::string_view();
}

std::string Described(const RecordedEvent& recorded)
{
    const GameEvent& event = recorded.event;
    std::string text(EventName(event));
    if (event.kind == EventKind::Notice)
        return text + " " + QuotedExcerpt(recorded.text);
    // Dismiss and end have no arguments in the table, so they are described by name alone.
    if (const LineSyntax* syntax = SyntaxOf(event)) {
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
    // The buffer has no terminating zero, so the length must be given.
    return std::string(text, sizeof text);
}

// The caller's buffer must have room, as nothing here checks it. The longest line is 76 bytes: 20
// for the time, 13 for the name, 11 for each of two numbers, 16 for the check value, 4 spaces and
// the line feed. No terminating zero is added; the length returned is the line's only end.
std::size_t FormatEventLine(char* buffer, std::int64_t ms, const GameEvent& event, std::uint64_t check)
{
    LineBuilder line(buffer);
    line.Number(ms).Text(" ").Text(EventName(event)).Text(" ");
    if (const LineSyntax* syntax = SyntaxOf(event)) {
        const auto arguments = ArgumentsOf(event, *syntax);
        for (int i = 0; i < syntax->arguments; ++i)
            line.Number(arguments[static_cast<std::size_t>(i)]).Text(" ");
    }
    line.Hex64(check).Text("\n");
    return line.Length();
}

std::string FormatNoticeLine(std::int64_t ms, std::string_view text)
{
    std::string line = std::to_string(ms);
    line.append(" ").append(EventName(GameEvent{EventKind::Notice})).append(" ");
    AppendEscaped(line, text);
    line += '\n';
    return line;
}

std::string ParseEventLine(std::string_view line, RecordedEvent& parsed)
{
    // A caller may reuse one RecordedEvent for many lines; without this a line that sets no text
    // or check would keep the previous one's.
    parsed.text.clear();
    parsed.check = 0;
    Fields fields;
    const std::size_t count = SplitWords(line, Separator::SingleSpace, fields);
    if (!ParseInteger(fields[0], 0, MaxMs, parsed.ms))
        return QuotedExcerpt(fields[0]) + " is not a time (0 to " + std::to_string(MaxMs) + " milliseconds)";
    if (count < 2)
        return "an event is missing after the time";
    const std::string_view name = fields[1];
    const LineSyntax* syntax = SyntaxNamed(name);
    if (!syntax)
        return "unknown event " + QuotedExcerpt(name);
    if (ReachesAHandler(syntax->kind))
        return ParseHandler(*syntax, fields, count, parsed);
    // A message holds spaces, so its text is cut from the line itself, not taken from the split
    // fields. The 2 is for the two separators: in "12 notice Hi there" the text starts at 2 + 6 +
    // 2 = 10. "12 dismiss" is 10 long but gives 11, and substr would throw without the min.
    const std::string_view rest = line.substr(std::min(line.size(), fields[0].size() + name.size() + 2));
    return ParseOther(*syntax, count, rest, parsed);
}

}  // namespace tamblo::recording
