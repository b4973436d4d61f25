// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "format/recorded_event.h"
#include "game/rules.h"
#include "game/timer_clock.h"

namespace tamblo::recording {

// Hears each message the rules open, as they open it.
class NoticeListener {
public:
    virtual void Opened(std::string_view text) = 0;

protected:
    ~NoticeListener() = default;
};

// A tick the clock foretells: which timer, and when.
struct ForecastTick {
    int timer = 0;
    std::int64_t ms = 0;
};

// The rules run at given times, with a clock that foretells the next tick:
// a timer ticks one interval after it was switched on, then one interval
// after its previous tick, whenever that came. The window's clock and a
// virtual clock put a tick exactly there unless the machine made it miss a
// whole interval; the compact form writes only the ticks that do not come
// where foretold.
class ForecastGame final : public PlatformPort, public TimerObserver {
public:
    ForecastGame(std::uint32_t seed, NoticeListener& listener);
    ~ForecastGame();
    ForecastGame(const ForecastGame&) = delete;
    ForecastGame& operator=(const ForecastGame&) = delete;

    // Switches the clock on with the window and runs FormCreate.
    void Create(std::int64_t ms);
    // Runs an event's handler at `ms`; a tick moves its timer's forecast.
    void Deliver(std::int64_t ms, const GameEvent& event);
    // Closes the innermost message and runs what remains of its handler.
    void Dismiss(std::int64_t ms);

    std::optional<ForecastTick> NextTick() const;
    const Playfield& Field() const { return game_.pf; }

    // PlatformPort
    void ShowNotice(std::string_view text) override { listener_.Opened(text); }
    void HideCursor() override {}

    // TimerObserver
    void TimerEnabledChanged(const GameTimer& timer) override { Follow(timer); }

private:
    void Follow(const GameTimer& timer);

    Game game_;
    NoticeListener& listener_;
    TimerClock clock_;
    std::int64_t now_ = 0;
};

}  // namespace tamblo::recording
