// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>
#include <array>
#include <functional>

#include "rules.h"

namespace tamblo::window {

// The game's five timers as Qt timers. A change of a GameTimer's Enabled flag
// starts or stops its Qt timer at once, so a message box opened right after
// the change already runs with the right timers.
class TimerBank final : public TimerObserver {
public:
    // `tick` runs on every tick with the timer's number.
    TimerBank(Playfield& pf, std::function<void(int)> tick);
    ~TimerBank();
    TimerBank(const TimerBank&) = delete;
    TimerBank& operator=(const TimerBank&) = delete;

    // Starts the timers that are on from the start. Throws, as any start of
    // a timer does, when the system refuses one.
    void ArmEnabled();

    bool IsRunning(int n) const { return Timer(n).isActive(); }
    // The Qt timer behind timer n.
    const QTimer& At(int n) const { return Timer(n); }

    // While paused the Qt timers stay stopped whatever the game's timers say
    // (a replay fires the handlers itself). After a pause, ArmEnabled starts
    // those that are on, each with a full interval.
    void SetPaused(bool paused);

    void TimerEnabledChanged(const GameTimer& timer) override;

private:
    QTimer& Timer(int n) { return timers_[static_cast<std::size_t>(n - 1)]; }
    const QTimer& Timer(int n) const { return timers_[static_cast<std::size_t>(n - 1)]; }
    void Start(int n);

    Playfield& pf_;
    std::array<QTimer, Playfield::TimerCount> timers_;
    bool paused_ = false;
};

}  // namespace tamblo::window
