// SPDX-License-Identifier: MIT
#include "core/window_clock.h"

#include <algorithm>
#include <cmath>

namespace tamblo::window {

WindowClock::WindowClock(Playfield& pf, FormHost& host, LateTicks late)
    : pf_(pf), host_(host), late_(late), last_(host.NowMs()), takenUpTo_(last_)
{
    pf_.ObserveTimers(this);
}

WindowClock::~WindowClock()
{
    pf_.ObserveTimers(nullptr);
}

std::int64_t WindowClock::Now()
{
    last_ = std::max(host_.NowMs(), last_);
    return last_;
}

WindowClock::Scope WindowClock::Enter(std::int64_t moment)
{
    const Scope before{inEvent_, moment_};
    inEvent_ = true;
    moment_ = moment;
    return before;
}

void WindowClock::Leave(Scope before)
{
    inEvent_ = before.inEvent;
    moment_ = before.moment;
}

void WindowClock::ArmEnabled(std::int64_t moment)
{
    if (paused_)
        return;
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        if (pf_.TimerAt(n).Enabled())
            timers_.Start(n, pf_.TimerAt(n).Interval(), moment);
}

void WindowClock::SetPaused(bool paused)
{
    paused_ = paused;
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        timers_.Stop(n);
}

// Late by a whole interval or more, a slowed-down tick is the game's now; a
// tick nearer its due time keeps it, so that the game stays on its clock.
std::int64_t WindowClock::MomentOf(int n, std::int64_t due, std::int64_t nowMs) const
{
    const bool missed = late_ == LateTicks::SlowDown && nowMs - due >= pf_.TimerAt(n).Interval();
    return missed ? nowMs : due;
}

// The ticks go in the order of their moments, lower timer first on a tie: a
// tick kept at its due time before one the machine made miss its interval.
int WindowClock::NextDue(std::int64_t nowMs) const
{
    int next = 0;
    std::int64_t first = 0;
    for (int n = 1; n <= Playfield::TimerCount; ++n) {
        const auto due = timers_.DueAt(n);
        if (!due || *due > nowMs)
            continue;
        const std::int64_t moment = MomentOf(n, *due, nowMs);
        if (next == 0 || moment < first) {
            next = n;
            first = moment;
        }
    }
    return next;
}

std::int64_t WindowClock::Take(int n, std::int64_t nowMs)
{
    const std::int64_t moment = std::max(MomentOf(n, timers_.Take(n), nowMs), last_);
    last_ = moment;
    // On the desktop the next tick is one interval after this one's moment;
    // a catch-up keeps every due time, so that no tick is lost to one that
    // had to wait for the player's input.
    if (late_ == LateTicks::SlowDown)
        timers_.Start(n, pf_.TimerAt(n).Interval(), moment);
    return moment;
}

void WindowClock::Taken(std::int64_t nowMs, bool cut)
{
    if (!cut) {
        takenUpTo_ = std::max(takenUpTo_, nowMs);
        return;
    }
    if (const auto next = timers_.Earliest())
        takenUpTo_ = std::max(takenUpTo_, *next - 1);
}

bool WindowClock::SliceOver(int fired, std::int64_t rungMs) const
{
    if (late_ != LateTicks::CatchUp || fired == 0 || fired % TicksBetweenLooks != 0)
        return false;
    return host_.NowMs() - rungMs > SliceMs;
}

bool WindowClock::TakeReplayDue()
{
    if (!replayAt_ || *replayAt_ > host_.NowMs())
        return false;
    replayAt_.reset();
    return true;
}

bool WindowClock::CatchesUp(std::int64_t rungMs) const
{
    return late_ == LateTicks::CatchUp && host_.NowMs() - rungMs <= SliceMs;
}

void WindowClock::ReplayDue() const
{
    if (replayDue_)
        replayDue_();
}

bool WindowClock::Arm()
{
    std::optional<std::int64_t> next = replayAt_;
    if (const auto due = timers_.Earliest(); due && !paused_)
        next = std::min(next.value_or(*due), *due);
    if (next == alarmAt_)
        return true;
    alarmAt_ = next;
    if (!next) {
        host_.CancelAlarm();
        return true;
    }
    if (!host_.SetAlarm(*next)) {
        alarmAt_.reset();
        return false;
    }
    return true;
}

void WindowClock::TimerEnabledChanged(const GameTimer& timer)
{
    if (paused_)
        return;
    if (timer.Enabled())
        timers_.Start(timer.Number(), timer.Interval(), inEvent_ ? moment_ : Now());
    else
        timers_.Stop(timer.Number());
    // Inside an event the core sets the alarm once the handler is over; a
    // tool that switches a timer by hand has it set now (a refusal is
    // reported at the next event, which sets it again).
    if (!inEvent_)
        Arm();
}

void WindowClock::CallBackIn(std::int64_t ms)
{
    replayAt_ = host_.NowMs() + static_cast<std::int64_t>(std::ceil(static_cast<double>(ms) / replayRate_));
    Arm();
}

void WindowClock::CancelCallBack()
{
    replayAt_.reset();
    Arm();
}

std::int64_t WindowClock::NowMs() const
{
    return static_cast<std::int64_t>(std::floor(static_cast<double>(host_.NowMs()) * replayRate_));
}

std::int64_t WindowClock::EventMs() const
{
    return inEvent_ ? moment_ : std::max(host_.NowMs(), last_);
}

}  // namespace tamblo::window
