// SPDX-License-Identifier: MIT
#include "game/timer_clock.h"

namespace tamblo {

// Keeps each timer as a due time plus an interval. NextDue only looks and Take moves the timer on,
// so a late caller repeats the pair to get each missed tick.
void TimerClock::Start(int n, std::int64_t intervalMs, std::int64_t nowMs)
{
    interval_[Slot(n)] = intervalMs;
    due_[Slot(n)] = nowMs + intervalMs;
}

void TimerClock::Stop(int n)
{
    due_[Slot(n)] = Idle;
}

int TimerClock::NextDue(std::int64_t nowMs) const
{
    int next = 0;
    for (int n = 1; n <= Playfield::TimerCount; ++n) {
        const std::int64_t due = due_[Slot(n)];
        // The strict < keeps the lower number when two are due together.
        if (due != Idle && due <= nowMs && (next == 0 || due < due_[Slot(next)]))
            next = n;
    }
    return next;
}

std::int64_t TimerClock::Take(int n)
{
    const std::int64_t due = due_[Slot(n)];
    // Interval 50, due 100, taken at 180: the next is 150, already due. Take only a running timer,
    // as Idle plus an interval would look like a due time.
    due_[Slot(n)] = due + interval_[Slot(n)];
    return due;
}

std::optional<std::int64_t> TimerClock::Earliest() const
{
    std::optional<std::int64_t> earliest;
    for (const std::int64_t due : due_)
        if (due != Idle && (!earliest || due < *earliest))
            earliest = due;
    return earliest;
}

}  // namespace tamblo
