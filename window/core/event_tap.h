// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/event_clock.h"
#include "format/recorded_event.h"
#include "core/replay_controls.h"
#include "game/rules.h"

namespace tamblo::window {

// Stands between the window and the game's handlers: hears every event on its
// way to a handler and every message the game opens, as a recording or a
// replay of the game needs to.
class EventTap {
public:
    // The seed of the game's random numbers; none to take it from the clock.
    virtual std::optional<std::uint32_t> Seed() = 0;

    // While true the tap drives the game: the real timers stay paused and
    // the player's keys and mouse do not reach the game.
    virtual bool Drives() const = 0;

    // While true the boxes the game opens are the tap's: the player cannot
    // close them (a replay closes them itself).
    virtual bool HoldsBoxes() const { return false; }
    // The player takes the game from a tap that holds a box (Esc, or the
    // box's close control): from now on the tap neither drives the game nor
    // holds its boxes.
    virtual void PlayerTakesOver() {}
    // What the player can steer of the tap while it drives: a replay's
    // pause, speed and moment.
    virtual ReplayControls* Controls() { return nullptr; }

    // The window's clock, once, as the window is made: a recording keeps
    // its time by it, so that a tick is written at the moment the game's
    // clock gave it.
    virtual void KeepTimeBy(const EventClock&) {}

    // Just before the handler runs, with the playfield as the handler finds
    // it. Throwing stops the event: the handler does not run.
    virtual void Reaching(const recording::GameEvent& event, const Playfield& pf) = 0;

    // A message is about to open; throwing keeps it from opening.
    virtual void NoticeOpening(std::string_view text) = 0;
    // The innermost message has just been closed.
    virtual void NoticeClosed() = 0;

protected:
    ~EventTap() = default;
};

}  // namespace tamblo::window
