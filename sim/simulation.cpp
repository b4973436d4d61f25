// SPDX-License-Identifier: MIT
#include "simulation.h"

#include <algorithm>

#include "event_line.h"
#include "state_format.h"

namespace tamblo::sim {

Simulation::Simulation(std::uint32_t seed, recording::ByteSink& out) : seed_(seed), out_(out)
{
    pf_.ObserveTimers(this);
}

Simulation::~Simulation()
{
    pf_.ObserveTimers(nullptr);
}

void Simulation::Start()
{
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        Follow(pf_.TimerAt(n));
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
    Follow(timer);
}

// A timer switched on now first falls due a full interval from now.
void Simulation::Follow(const GameTimer& timer)
{
    if (timer.Enabled())
        timers_.Start(timer.Number(), timer.Interval(), now_);
    else
        timers_.Stop(timer.Number());
}

// The message's own event loop: timers go on firing until the player (here,
// the clock) dismisses it, and may open further messages over it.
void Simulation::ShowNotice(std::string_view text)
{
    ReportNotice(recording::EventKind::Notice, text);
    RunUntil(now_ + noticeMs_);
    ReportNotice(recording::EventKind::Dismiss, text);
}

void Simulation::RunUntil(std::int64_t end)
{
    for (int n = timers_.NextDue(end); n != 0; n = timers_.NextDue(end)) {
        now_ = timers_.Take(n);
        const std::int64_t calledAt = now_;
        FireTimer(n, pf_, *this);
        Report(calledAt, TimerHandlerName(n));
    }
    now_ = std::max(now_, end);
}

void Simulation::Report(std::int64_t time, std::string_view what)
{
    char line[MaxReportLength];
    out_.Write(line, FormatReport(line, time, what, pf_));
    CheckOutput();
}

// "T notice TEXT" or "T dismiss TEXT", named as a recording names them.
void Simulation::ReportNotice(recording::EventKind kind, std::string_view text)
{
    out_.Write(NoticeReport(now_, recording::EventName(recording::GameEvent{kind}), text));
    CheckOutput();
}

void Simulation::CheckOutput() const
{
    if (!out_.Good())
        throw OutputError();
}

}  // namespace tamblo::sim
