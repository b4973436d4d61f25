// SPDX-License-Identifier: MIT
#include "timer_bank.h"

#include <stdexcept>

#include "window_definition.h"

namespace tamblo::window {

// Runs one Qt timer for each of the playfield's timers and passes each timeout on as `tick` with
// the timer's number, counted from 1. The constructor registers the bank as the playfield's
// observer, so later changes of Enabled arrive in TimerEnabledChanged. Timers already on get no
// such call and wait for ArmEnabled.
TimerBank::TimerBank(Playfield& pf, std::function<void(int)> tick) : pf_(pf)
{
    for (int n = 1; n <= Playfield::TimerCount; ++n) {
        QTimer& timer = Timer(n);
        // Coarse timers may run 5 % early or late: a 10 s flame drop would wander.
        timer.setTimerType(Qt::PreciseTimer);
        // Read once, here: the bank does not look at the interval again.
        timer.setInterval(pf.TimerAt(n).Interval());
        QObject::connect(&timer, &QTimer::timeout, [tick, n] { tick(n); });
    }
    pf_.ObserveTimers(this);
}

TimerBank::~TimerBank()
{
    // The playfield may outlive the bank and must not keep a pointer to it.
    pf_.ObserveTimers(nullptr);
}

void TimerBank::ArmEnabled()
{
    if (paused_)
        return;
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        if (pf_.TimerAt(n).Enabled())
            Start(n);
}

void TimerBank::SetPaused(bool paused)
{
    // Ending a pause stops the timers too, so nothing runs until ArmEnabled or a change of
    // Enabled.
    paused_ = paused;
    for (QTimer& timer : timers_)
        timer.stop();
}

void TimerBank::TimerEnabledChanged(const GameTimer& timer)
{
    if (paused_)
        return;
    if (timer.Enabled())
        Start(timer.Number());
    else
        Timer(timer.Number()).stop();
}

void TimerBank::Start(int n)
{
    QTimer& timer = Timer(n);
    // Starting a timer that is already running begins its interval afresh.
    timer.start();
    if (!timer.isActive())
        throw std::runtime_error(NoTimersText);
}

}  // namespace tamblo::window
