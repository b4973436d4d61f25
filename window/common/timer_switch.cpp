// SPDX-License-Identifier: MIT
#include "timer_switch.h"

#include <stdexcept>

#include "window_definition.h"

namespace tamblo::window {

// Mirrors the Enabled flags of the playfield's timers onto the host's timers. Registered here as
// the playfield's observer, it gets changes through TimerEnabledChanged and starts or stops the
// matching timer, unless paused. The playfield must outlive it, because the destructor unregisters
// there.
TimerSwitch::TimerSwitch(Playfield& pf, FormHost& host) : pf_(pf), host_(host)
{
    pf_.ObserveTimers(this);
}

TimerSwitch::~TimerSwitch()
{
    pf_.ObserveTimers(nullptr);
}

void TimerSwitch::ArmEnabled()
{
    if (paused_)
        return;
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        if (pf_.TimerAt(n).Enabled())
            Start(n);
}

// Stops every timer in both directions, so SetPaused(false) alone starts nothing.
void TimerSwitch::SetPaused(bool paused)
{
    paused_ = paused;
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        Stop(n);
}

void TimerSwitch::TimerEnabledChanged(const GameTimer& timer)
{
    if (paused_)
        return;
    if (timer.Enabled())
        Start(timer.Number());
    else
        Stop(timer.Number());
}

void TimerSwitch::Start(int n)
{
    // Timers count from 1, the array from 0: timer 5 is on_[4].
    on_[static_cast<std::size_t>(n - 1)] = host_.StartTimer(n, static_cast<int>(pf_.TimerAt(n).Interval()));
    if (!IsOn(n))
        throw std::runtime_error(NoTimersText);
}

void TimerSwitch::Stop(int n)
{
    on_[static_cast<std::size_t>(n - 1)] = false;
    host_.StopTimer(n);
}

}  // namespace tamblo::window
