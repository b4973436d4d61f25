// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo {

class GameTimer;

// Whoever drives the timers (the window, the simulator) hears of every change
// of a timer's Enabled flag at the moment it happens. That matters because a
// handler may turn timers off and then open a message whose nested event loop
// keeps firing the timers that are still on.
class TimerObserver {
public:
    virtual void TimerEnabledChanged(const GameTimer& timer) = 0;

protected:
    ~TimerObserver() = default;
};

// An interval in milliseconds and an Enabled flag. Setting the flag to the
// value it already has changes nothing: it neither restarts nor stops the
// interval. Turning it on starts a full interval before the first tick.
class GameTimer {
public:
    constexpr GameTimer(int number, std::int32_t intervalMs, bool enabled)
        : number_(number), interval_(intervalMs), enabled_(enabled) {}

    // The observer watches one particular timer, the live game's, never its
    // value: a copy starts unwatched, so turning it on or off tells nobody.
    constexpr GameTimer(const GameTimer& other)
        : number_(other.number_), interval_(other.interval_), enabled_(other.enabled_) {}

    // Assigning keeps this timer's own observer and tells it if the flag
    // changes, as SetEnabled would.
    GameTimer& operator=(const GameTimer& other)
    {
        number_ = other.number_;
        interval_ = other.interval_;
        SetEnabled(other.enabled_);
        return *this;
    }

    int Number() const { return number_; }
    std::int32_t Interval() const { return interval_; }
    bool Enabled() const { return enabled_; }

    void SetEnabled(bool enabled)
    {
        if (enabled == enabled_)
            return;
        enabled_ = enabled;
        if (observer_)
            observer_->TimerEnabledChanged(*this);
    }

    void SetObserver(TimerObserver* observer) { observer_ = observer; }

private:
    int number_;
    std::int32_t interval_;
    bool enabled_;
    TimerObserver* observer_ = nullptr;
};

}  // namespace tamblo
