// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "game/playfield.h"

namespace tamblo {

// The game's five timers as due times on one millisecond clock, for whoever
// runs the game on a clock of its own rather than on its platform's timers:
// the simulator's virtual clock, the web page's loop. A timer started at T
// first falls due at T + interval, then every interval after its previous
// due time, however late it is taken: the game never drifts from the clock.
// Timers due at the same moment go lower number first.
class TimerClock {
public:
    void Start(int n, std::int64_t intervalMs, std::int64_t nowMs);
    void Stop(int n);
    bool IsOn(int n) const { return due_[Slot(n)] != Idle; }

    // The running timer due first at or before `nowMs`; 0 when none is.
    int NextDue(std::int64_t nowMs) const;
    // Takes timer n's tick: returns the time it fell due, and moves its next
    // tick one interval on.
    std::int64_t Take(int n);
    // When timer n falls due next; none when it is off.
    std::optional<std::int64_t> DueAt(int n) const
    {
        return IsOn(n) ? std::optional<std::int64_t>(due_[Slot(n)]) : std::nullopt;
    }
    // When the first running timer falls due; none when none runs.
    std::optional<std::int64_t> Earliest() const;

private:
    static constexpr std::int64_t Idle = -1;
    static std::size_t Slot(int n) { return static_cast<std::size_t>(n - 1); }

    std::array<std::int64_t, Playfield::TimerCount> due_ = [] {
        std::array<std::int64_t, Playfield::TimerCount> idle{};
        idle.fill(Idle);
        return idle;
    }();
    std::array<std::int64_t, Playfield::TimerCount> interval_{};
};

}  // namespace tamblo
