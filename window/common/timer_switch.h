// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "form_host.h"
#include "rules.h"

namespace tamblo::window {

// The game's five timers on the platform's. A change of a GameTimer's
// Enabled flag starts or stops the platform's timer at once, so a message
// box opened right after the change already runs with the right timers.
class TimerSwitch final : public TimerObserver {
public:
    TimerSwitch(Playfield& pf, FormHost& host);
    ~TimerSwitch();
    TimerSwitch(const TimerSwitch&) = delete;
    TimerSwitch& operator=(const TimerSwitch&) = delete;

    // Starts the timers that are on from the start. Throws, as any start of
    // a timer does, when the system refuses one (NoTimersText).
    void ArmEnabled();

    // Whether the platform's timer n runs.
    bool IsOn(int n) const { return on_[static_cast<std::size_t>(n - 1)]; }

    // While paused the platform's timers stay stopped whatever the game's
    // timers say (a replay fires the handlers itself). After a pause,
    // ArmEnabled starts those that are on, each with a full interval.
    void SetPaused(bool paused);

    void TimerEnabledChanged(const GameTimer& timer) override;

private:
    void Start(int n);
    void Stop(int n);

    Playfield& pf_;
    FormHost& host_;
    std::array<bool, Playfield::TimerCount> on_{};
    bool paused_ = false;
};

}  // namespace tamblo::window
