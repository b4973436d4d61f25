// SPDX-License-Identifier: MIT
#include "simulation.h"

#include <algorithm>

#include "state_format.h"

namespace tamblo::sim {

Simulation::Simulation(std::uint32_t seed, recording::ByteSink& out) : seed_(seed), out_(out)
{
    due_.fill(Idle);
    pf_.ObserveTimers(this);
}

Simulation::~Simulation()
{
    pf_.ObserveTimers(nullptr);
}

void Simulation::Start()
{
    for (int n = 1; n <= Playfield::TimerCount; ++n) {
        const GameTimer& timer = pf_.TimerAt(n);
        due_[static_cast<std::size_t>(n)] = timer.Enabled() ? now_ + timer.Interval() : Idle;
    }
    FormCreate(pf_, *this);
    Report(now_, "FormCreate");
}

void Simulation::Wait(std::int64_t ms)
{
    RunUntil(now_ + ms);
}

void Simulation::Key(std::uint16_t code)
{
    FormKeyDown(pf_, *this, code);
    Report(now_, "FormKeyDown");
}

void Simulation::Press()
{
    FormMouseDown(pf_);
    Report(now_, "FormMouseDown");
}

void Simulation::Move(std::int32_t x, std::int32_t y)
{
    FormMouseMove(pf_, *this, x, y);
    Report(now_, "FormMouseMove");
}

void Simulation::TimerEnabledChanged(const GameTimer& timer)
{
    due_[static_cast<std::size_t>(timer.Number())] = timer.Enabled() ? now_ + timer.Interval() : Idle;
}

// The message's own event loop: timers go on firing until the player (here,
// the clock) dismisses it, and may open further messages over it.
void Simulation::ShowNotice(std::string_view text)
{
    ReportNotice("notice", text);
    RunUntil(now_ + noticeMs_);
    ReportNotice("dismiss", text);
}

void Simulation::RunUntil(std::int64_t end)
{
    for (int n = NextDueTimer(end); n != 0; n = NextDueTimer(end)) {
        const auto slot = static_cast<std::size_t>(n);
        now_ = due_[slot];
        due_[slot] += pf_.TimerAt(n).Interval();
        const std::int64_t calledAt = now_;
        FireTimer(n, pf_, *this);
        Report(calledAt, TimerHandlerName(n));
    }
    now_ = std::max(now_, end);
}

// The enabled timer due first, not after `end`; the lower number on a tie.
// 0 when none is due.
int Simulation::NextDueTimer(std::int64_t end) const
{
    int next = 0;
    for (int n = 1; n <= Playfield::TimerCount; ++n) {
        const std::int64_t due = due_[static_cast<std::size_t>(n)];
        if (due != Idle && due <= end && (next == 0 || due < due_[static_cast<std::size_t>(next)]))
            next = n;
    }
    return next;
}

void Simulation::Report(std::int64_t time, std::string_view what)
{
    char line[MaxReportLength];
    out_.Write(line, FormatReport(line, time, what, pf_));
    CheckOutput();
}

void Simulation::ReportNotice(std::string_view verb, std::string_view text)
{
    out_.Write(NoticeReport(now_, verb, text));
    CheckOutput();
}

void Simulation::CheckOutput() const
{
    if (!out_.Good())
        throw OutputError();
}

}  // namespace tamblo::sim
