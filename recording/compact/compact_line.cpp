// SPDX-License-Identifier: MIT
#include "compact/compact_line.h"

#include <array>
#include <span>

#include "format/decimal_number.h"
#include "format/event_line.h"
#include "bytes/quoted.h"
#include "format/recorded_event.h"
#include "format/words.h"

namespace tamblo::recording {
namespace {

// A line's word after its time, and how many numbers follow it, each within
// [min, max]. A tick's word is its timer's number.
struct CompactSyntax {
    // Matched against a line's second word when reading, and written after the time by
    // FormatCompactLine.
    std::string_view word;
    CompactKind kind;
    // The check value that follows 'e' is not counted here; ParseArguments and FormatCompactLine
    // add it for CompactKind::End.
    int arguments;
    std::int64_t min;
    std::int64_t max;
};

// Searched by word to read and by kind to write. Run and Tick have no row, because a run's line
// starts with its word and a tick's word is a number. Any other kind needs a row here:
// FormatCompactLine uses what SyntaxOf finds without testing it for null.
constexpr std::array<CompactSyntax, 7> Lines{{
    {"c", CompactKind::FormCreate, 0, 0, 0},
    {"k", CompactKind::KeyDown, 1, 0, 65535},
    {"p", CompactKind::MouseDown, 2, -32768, 32767},
    {"m", CompactKind::MouseMove, 2, -32768, 32767},
    {"n", CompactKind::Notice, 0, 0, 0},
    {"x", CompactKind::Dismiss, 0, 0, 0},
    {"e", CompactKind::End, 0, 0, 0},
}};

// Stands where other lines have their time, so a run is told apart by its first word.
constexpr std::string_view RunWord = "r";
// The same letter as the press in Lines. From version 2 ParseShortForm sees it first and reads the
// two numbers as steps from the pointer, not as a place.
constexpr std::string_view PressWord = "p";
// The furthest a press can be from the pointer, across the coordinates.
constexpr std::int64_t MaxPointerStep = 65535;

// The arrow keys' short words (Windows virtual-key codes), from version 2.
struct ArrowWord {
    std::string_view word;
    std::int64_t code;
};
constexpr std::array<ArrowWord, 4> Arrows{{{"<", 37}, {"^", 38}, {">", 39}, {"v", 40}}};

const ArrowWord* ArrowOf(std::int64_t code)
{
    for (const ArrowWord& arrow : Arrows)
        if (arrow.code == code)
            return &arrow;
    return nullptr;
}

const ArrowWord* ArrowNamed(std::string_view word)
{
    for (const ArrowWord& arrow : Arrows)
        if (arrow.word == word)
            return &arrow;
    return nullptr;
}

// Null for Run and Tick, which have no row in Lines.
const CompactSyntax* SyntaxOf(CompactKind kind)
{
    for (const CompactSyntax& syntax : Lines)
        if (syntax.kind == kind)
            return &syntax;
    return nullptr;
}

const CompactSyntax* SyntaxNamed(std::string_view word)
{
    for (const CompactSyntax& syntax : Lines)
        if (syntax.word == word)
            return &syntax;
    return nullptr;
}

// Malformed and out of range both come back as false. ParseShortForm calls ParseDecimal itself
// where it has to tell them apart.
bool ParseNumber(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    return ParseDecimal(word, min, max, value) == NumberStatus::Ok;
}

// From version 2 a run may hold no ticks: it only says that the line after
// it stands for no more ticks than the run.
std::string ParseRun(std::span<const std::string_view> words, std::size_t count, int version, CompactEvent& parsed)
{
    // The count includes the 'r' itself.
    if (count != 2)
        return "'r' takes one number, the count of ticks";
    parsed.kind = CompactKind::Run;
    if (!ParseNumber(words[1], version >= 2 ? 0 : 1, MaxMs, parsed.number))
        return "bad count of ticks " + QuotedExcerpt(words[1]);
    return {};
}

std::string ParseTick(std::string_view word, std::size_t count, CompactEvent& parsed)
{
    // The last resort of ParseCompactLine, so a word that nothing else knew ends here too. The
    // number is checked before the count of words, so that "12 q 3" is reported as an unknown line
    // and not as a tick with arguments.
    parsed.kind = CompactKind::Tick;
    if (!ParseNumber(word, 1, 5, parsed.number))
        return "unknown line " + QuotedExcerpt(word);
    if (count != 2)
        return "a tick takes no arguments";
    return {};
}

std::string ParseArguments(const CompactSyntax& syntax, std::span<const std::string_view> words, std::size_t count,
                           CompactEvent& parsed)
{
    const bool ends = syntax.kind == CompactKind::End;
    // The time and the word make two, then come the arguments and, for the end, its check value:
    // "12 k 65" needs 2 + 1 = 3 words, "12 p 30 40" needs 4. The message takes the two off again.
    const std::size_t expected = 2 + static_cast<std::size_t>(syntax.arguments) + (ends ? 1 : 0);
    if (count != expected) {
        std::string reason(1, '\'');
        reason.append(syntax.word).append("' takes ").append(std::to_string(expected - 2)).append(" argument(s)");
        return reason;
    }
    parsed.kind = syntax.kind;
    if (ends) {
        if (!ParseCheck(words[2], parsed.check))
            return "bad check value " + QuotedExcerpt(words[2]);
        return {};
    }
    // Two places are enough, as no row of Lines takes more than two arguments.
    std::array<std::int64_t, 2> values{};
    for (int i = 0; i < syntax.arguments; ++i)
        if (!ParseNumber(words[2 + static_cast<std::size_t>(i)], syntax.min, syntax.max, values[static_cast<std::size_t>(i)]))
            return "bad number " + QuotedExcerpt(words[2 + static_cast<std::size_t>(i)]);
    if (syntax.arguments == 1)
        parsed.number = values[0];
    else {
        parsed.x = static_cast<std::int32_t>(values[0]);
        parsed.y = static_cast<std::int32_t>(values[1]);
    }
    return {};
}

// Version 2's short forms: "D X Y" (a move), "D <" (an arrow key), "D p DX
// DY" and "D p" (a press from where the pointer was). False when the line is
// none of them.
bool ParseShortForm(std::span<const std::string_view> words, std::size_t count, CompactEvent& parsed,
                    std::string& reason)
{
    const CompactSyntax& move = *SyntaxOf(CompactKind::MouseMove);
    std::int64_t x = 0;
    // A move has no word of its own: it is known by three words with a number as the second.
    // Malformed means no number stands there, so "12 k 65" goes on to the table. Any other failure
    // still counts as a move, with a bad number.
    const NumberStatus first = count == 3 ? ParseDecimal(words[1], move.min, move.max, x) : NumberStatus::Malformed;
    if (first != NumberStatus::Malformed) {
        std::int64_t y = 0;
        parsed.kind = CompactKind::MouseMove;
        if (first != NumberStatus::Ok)
            reason = "bad number " + QuotedExcerpt(words[1]);
        else if (!ParseNumber(words[2], move.min, move.max, y))
            reason = "bad number " + QuotedExcerpt(words[2]);
        parsed.x = static_cast<std::int32_t>(x);
        parsed.y = static_cast<std::int32_t>(y);
        return true;
    }
    // "12 p 5", with one number, is not taken here; it falls through to ParseArguments, which says
    // that 'p' takes two.
    if (words[1] == PressWord && (count == 2 || count == 4)) {
        parsed.kind = CompactKind::MouseDown;
        parsed.fromPointer = true;
        std::array<std::int64_t, 2> steps{};
        // For "D p" the loop does not run and both steps stay 0, a press right at the pointer.
        for (std::size_t i = 0; i + 2 < count; ++i)
            if (!ParseNumber(words[2 + i], -MaxPointerStep, MaxPointerStep, steps[i])) {
                reason = "bad number " + QuotedExcerpt(words[2 + i]);
                return true;
            }
        parsed.x = static_cast<std::int32_t>(steps[0]);
        parsed.y = static_cast<std::int32_t>(steps[1]);
        return true;
    }
    if (count != 2)
        return false;
    // Ticks such as "12 3" and plain words such as "12 x" also have two words; they match no arrow
    // and are left to the caller.
    if (const ArrowWord* arrow = ArrowNamed(words[1])) {
        parsed.kind = CompactKind::KeyDown;
        parsed.number = arrow->code;
        return true;
    }
    return false;
}

}  // namespace

bool StandsForTicks(CompactKind kind)
{
    switch (kind) {
    case CompactKind::KeyDown:
    case CompactKind::MouseDown:
    case CompactKind::MouseMove:
    case CompactKind::Dismiss:
    case CompactKind::End: return true;
    // FormCreate, Tick, Run and Notice. A kind added to the enum lands here too unless it gets a
    // case above.
    default: return false;
    }
}

std::string FormatCompactLine(const CompactEvent& event)
{
    // A run has no time of its own, so event.delta is not written.
    if (event.kind == CompactKind::Run)
        return std::string(RunWord) + " " + std::to_string(event.number) + "\n";
    std::string line = std::to_string(event.delta) + " ";
    if (event.kind == CompactKind::Tick)
        return line + std::to_string(event.number) + "\n";
    if (event.kind == CompactKind::MouseMove)
        return line + std::to_string(event.x) + " " + std::to_string(event.y) + "\n";
    // The kind must be tested as well as the number, since the lookup runs for other kinds too,
    // whose number is not a key code.
    if (const ArrowWord* arrow = ArrowOf(event.number); arrow && event.kind == CompactKind::KeyDown)
        return line.append(arrow->word).append("\n");
    // With the pointer at 30, 40, a press there has steps 0, 0 and becomes "12 p"; one pixel to
    // the right it becomes "12 p 1 0".
    if (event.kind == CompactKind::MouseDown && event.fromPointer && event.x == 0 && event.y == 0)
        return line.append(PressWord).append("\n");
    if (event.kind == CompactKind::MouseDown && event.fromPointer)
        return line.append(PressWord).append(" ").append(std::to_string(event.x)).append(" ").append(
            std::to_string(event.y)).append("\n");
    // A press gets here only with fromPointer unset and is written with its x and y as they are,
    // which version 2 reads as steps. CompactWriter::Write sets fromPointer on its presses before
    // calling.
    const CompactSyntax& syntax = *SyntaxOf(event.kind);
    line += syntax.word;
    if (syntax.arguments == 1)
        line.append(" ").append(std::to_string(event.number));
    if (syntax.arguments == 2)
        line.append(" ").append(std::to_string(event.x)).append(" ").append(std::to_string(event.y));
    if (event.kind == CompactKind::End)
        line.append(" ").append(CheckText(event.check));
    line.append("\n");
    return line;
}

std::string ParseCompactLine(std::string_view line, int version, CompactEvent& parsed)
{
    // The longest valid line, "D p X Y", has four words; the array has room for one more.
    std::array<std::string_view, 5> words;
    const std::size_t count = SplitWords(line, Separator::SingleSpace, words);
    // Clears what an earlier line left, so that a caller can reuse one event: a stale fromPointer
    // would shift the next press.
    parsed = {};
    // Must come before the time is parsed, as 'r' is no number.
    if (count > 0 && words[0] == RunWord)
        return ParseRun(words, count, version, parsed);
    if (count < 2)
        return "a line needs a time and what happened";
    if (!ParseNumber(words[0], 0, MaxMs, parsed.delta))
        return "bad time " + QuotedExcerpt(words[0]);
    // True means that the line was one of the short forms, good or bad, so the reason is returned
    // even when it is empty. The longer forms, such as "D k CODE" and "D m X Y", go on to the
    // table in version 2 as well.
    if (std::string reason; version >= 2 && ParseShortForm(words, count, parsed, reason))
        return reason;
    if (const CompactSyntax* syntax = SyntaxNamed(words[1]))
        return ParseArguments(*syntax, words, count, parsed);
    return ParseTick(words[1], count, parsed);
}

}  // namespace tamblo::recording
