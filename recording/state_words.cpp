// SPDX-License-Identifier: MIT
#include "state_words.h"

#include <algorithm>
#include <array>
#include <vector>

#include "line_builder.h"

namespace tamblo::recording {
namespace {

// Turns a playfield into one line of labelled words, checks that such a line has the right shape,
// and tells how two lines differ. The check and the comparison both cut text with the same
// splitter. This table holds the labels in the order the formatter writes them, so a change to
// either must be made in both.
constexpr std::array<std::string_view, 10> Labels{
    "board=", "ball=", "target=", "flame=", "bar=", "angle=", "ticks=", "origin=", "heading=", "timers="};

// The words are views into `text`, which must outlive them. Two spaces in a row give an empty word
// between them; a single space at the end gives none.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t space = text.find(' ', i);
        const std::size_t end = space == std::string_view::npos ? text.size() : space;
        words.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return words;
}

}  // namespace

// Nothing here bounds the writing, so `buffer` must have room for the longest line.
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
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        line.Text(pf.TimerAt(n).Enabled() ? "1" : "0");
    return line.Length();
}

// Compares word by word, by position: "ball=1,2 bar=5" against "ball=1,3 bar=5" gives "expected
// ball=1,2, got ball=1,3".
std::string DifferingWords(std::string_view expected, std::string_view got)
{
    const std::vector<std::string_view> a = Words(expected);
    const std::vector<std::string_view> b = Words(got);
    std::string left, right;
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string_view x = i < a.size() ? a[i] : std::string_view();
        const std::string_view y = i < b.size() ? b[i] : std::string_view();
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

// Only labels, their order and count are checked: "bar=" alone is refused, but "bar=x" passes.
bool WellFormedStateWords(std::string_view words)
{
    const std::vector<std::string_view> w = Words(words);
    if (w.size() != Labels.size())
        return false;
    for (std::size_t i = 0; i < Labels.size(); ++i)
        if (w[i].size() <= Labels[i].size() || w[i].substr(0, Labels[i].size()) != Labels[i])
            return false;
    return true;
}

}  // namespace tamblo::recording
