// SPDX-License-Identifier: MIT
#include "state_format.h"

#include <charconv>
#include <cstring>

namespace tamblo::sim {
namespace {

class LineBuilder {
public:
    explicit LineBuilder(char* buffer) : begin_(buffer), cursor_(buffer) {}

    LineBuilder& Text(std::string_view text)
    {
        std::memcpy(cursor_, text.data(), text.size());
        cursor_ += text.size();
        return *this;
    }

    LineBuilder& Number(std::int64_t value)
    {
        cursor_ = std::to_chars(cursor_, cursor_ + 24, value).ptr;
        return *this;
    }

    LineBuilder& Pair(std::string_view label, std::int64_t x, std::int64_t y)
    {
        return Text(label).Number(x).Text(",").Number(y);
    }

    std::size_t Length() const { return static_cast<std::size_t>(cursor_ - begin_); }

private:
    char* begin_;
    char* cursor_;
};

}  // namespace

std::size_t FormatReport(char* buffer, std::int64_t time, std::string_view what, const Playfield& pf)
{
    LineBuilder line(buffer);
    line.Number(time).Text(" ").Text(what.substr(0, 64));
    line.Pair(" board=", pf.Board.Left, pf.Board.Top)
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
    line.Text("\n");
    return line.Length();
}

}  // namespace tamblo::sim
