// SPDX-License-Identifier: MIT
#include "format/state_words.h"

#include <algorithm>
#include <array>

#include "format/line_builder.h"
#include "format/words.h"

namespace tamblo::recording {
namespace {

// Writes a playfield as ten labelled words, compares two such texts word by word and checks their
// shape. FormatStateWords spells the labels out itself, so Labels must keep the same spelling and
// order, or WellFormedStateWords would turn down what is written. The size of Labels also sets how
// many words the other two functions hold.
constexpr std::array<std::string_view, 10> Labels{
    "board=", "ball=", "target=", "flame=", "bar=", "angle=", "ticks=", "origin=", "heading=", "timers="};

// As many words as a playfield's state has; the count tells of more.
using StateWords = std::array<std::string_view, Labels.size()>;

}  // namespace

std::size_t FormatStateWords(char* buffer, const Playfield& pf)
{
    LineBuilder line(buffer);
    line.Pair("board=", pf.Board.Left, pf.Board.Top)
        .Pair(" ball=", pf.Ball.Left, pf.Ball.Top)
        .Pair(" target=", pf.Image1.Left, pf.Image1.Top)
        .Pair(" flame=", pf.Image2.Left, pf.Image2.Top)
        .Text(pf.Image2.Visible ? ",1" : ",0")
        .Text(" bar=").Number(pf.Panel2.Width)
        .Text(" angle=").Number(pf.BallAngle)
        .Text(" ticks=").Number(pf.BallTicks)
        .Pair(" origin=", pf.BallOriginX, pf.BallOriginY)
        .Text(" heading=").Number(pf.TargetHeading)
        .Text(" timers=");
    // One digit for each timer: with five timers and only the first and third on, this gives
    // 10100.
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        line.Text(pf.TimerAt(n).Enabled() ? "1" : "0");
    return line.Length();
}

std::string DifferingWords(std::string_view expected, std::string_view got)
{
    StateWords a, b;
    // SplitWords also counts words that it could not store, so the count is capped before it
    // bounds an index.
    const std::size_t countA = std::min(SplitWords(expected, Separator::SingleSpace, a), a.size());
    const std::size_t countB = std::min(SplitWords(got, Separator::SingleSpace, b), b.size());
    std::string left, right;
    for (std::size_t i = 0; i < std::max(countA, countB); ++i) {
        const std::string_view x = i < countA ? a[i] : std::string_view();
        const std::string_view y = i < countB ? b[i] : std::string_view();
        // Words are matched by position: 'board=1,2 ball=3,4' against 'board=1,2 ball=3,5' yields
        // 'expected ball=3,4, got ball=3,5'.
        if (x == y)
            continue;
        if (!x.empty())
            left.append(left.empty() ? "" : " ").append(x);
        if (!y.empty())
            right.append(right.empty() ? "" : " ").append(y);
    }
    if (left.empty() && right.empty())
        return {};
    return "expected " + left + ", got " + right;
}

bool WellFormedStateWords(std::string_view words)
{
    StateWords w;
    if (SplitWords(words, Separator::SingleSpace, w) != Labels.size())
        return false;
    // A bare label fails, as 'bar=' is no longer than the label itself. What the value says goes
    // unchecked.
    for (std::size_t i = 0; i < Labels.size(); ++i)
        if (w[i].size() <= Labels[i].size() || !w[i].starts_with(Labels[i]))
            return false;
    return true;
}

}  // namespace tamblo::recording
