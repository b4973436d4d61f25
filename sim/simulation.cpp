// SPDX-License-Identifier: MIT
#include "sim/simulation.h"

#include <algorithm>

#include "format/event_delivery.h"
#include "format/event_line.h"
#include "sim/state_format.h"

namespace tamblo::sim {

Simulation::Simulation(std::uint32_t seed, recording::ByteSink& out) : game_(seed), out_(out)
{
    game_.pf.ObserveTimers(this);
}

Simulation::~Simulation()
{
    game_.pf.ObserveTimers(nullptr);
}

void Simulation::Start()
{
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        Follow(game_.pf.TimerAt(n));
    Deliver({recording::EventKind::FormCreate});
}

void Simulation::Deliver(const recording::GameEvent& event)
{
    const int open = OpenNotices();
    const std::int64_t calledAt = now_;
    recording::DeliverEvent(event, game_, *this);
    Handled(open, calledAt, recording::EventName(event));
}

// Runs when the handler is over: at once, or when the message it opened has
// closed.
void Simulation::Handled(int openBefore, std::int64_t time, std::string_view name)
{
    if (OpenNotices() > openBefore)
        waiting_.Wait(OpenNotices(), {time, name});
    else
        Report(time, name);
}

void Simulation::Wait(std::int64_t ms)
{
    RunUntil(now_ + ms);
}

// The player's input comes only while no message is open: a script's
// commands run between messages, never inside one.
void Simulation::Key(std::uint16_t code)
{
    Deliver({recording::EventKind::KeyDown, code});
}

void Simulation::Press()
{
    Deliver({recording::EventKind::MouseDown});
}

void Simulation::Move(std::int32_t x, std::int32_t y)
{
    Deliver({recording::EventKind::MouseMove, 0, x, y});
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

// The player (here, the clock) closes the message noticeMs_ from now, but
// never before one opened over it: only the innermost message can close.
void Simulation::ShowNotice(std::string_view text)
{
    ReportNotice(recording::EventKind::Notice, text);
    closesAt_[static_cast<std::size_t>(OpenNotices() - 1)] = now_ + noticeMs_;
}

// Timers go on firing while messages are open, and the clock runs on past
// `end` until every message has closed.
void Simulation::RunUntil(std::int64_t end)
{
    for (;;) {
        const int open = OpenNotices();
        const std::int64_t limit = open > 0 ? closesAt_[static_cast<std::size_t>(open - 1)] : end;
        if (const int n = timers_.NextDue(limit); n != 0) {
            now_ = timers_.Take(n);
            Deliver({recording::EventKind::Timer, n});
            continue;
        }
        if (open == 0)
            break;
        now_ = std::max(now_, limit);
        CloseInnermost();
    }
    now_ = std::max(now_, end);
}

// The rest of the handler that opened the message runs once it has closed;
// the handler is over unless that rest opened another message in its place.
void Simulation::CloseInnermost()
{
    const int open = OpenNotices();
    ReportNotice(recording::EventKind::Dismiss, game_.OpenNoticeText(open - 1));
    const WaitingHandlers::Call waiting = waiting_.Waiting(open);
    CloseNotice(game_.pf, *this);
    Handled(open - 1, waiting.time, waiting.name);
}

void Simulation::Report(std::int64_t time, std::string_view what)
{
    char line[MaxReportLength];
    out_.Write(line, FormatReport(line, time, what, game_.pf));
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
