// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamblo::recording {

// What a line of a recording holds: an event that reached one of the game's
// handlers, a message opened or dismissed, or the end of the game.
enum class EventKind : std::uint8_t {
    FormCreate,
    Timer,      // number: which timer, 1 to 5
    KeyDown,    // number: the virtual-key code
    MouseDown,  // x, y: where the button was pressed
    MouseMove,  // x, y: where the pointer went
    Notice,     // text: the message
    Dismiss,
    End,        // text: the playfield's state words
};

// An event on its way to a handler.
struct GameEvent {
    EventKind kind = EventKind::FormCreate;
    std::int32_t number = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const GameEvent&, const GameEvent&) = default;
};

// One line of a recording, as read back.
struct RecordedEvent {
    std::int64_t ms = 0;   // since the game started
    GameEvent event;
    std::uint64_t check = 0;  // the playfield's check value as the handler found it
    std::string text;
    long long line = 0;       // where it stands in the recording
};

// Recordings are one version; a file names its version on its first line.
inline constexpr std::string_view Magic = "tamblo-recording";
inline constexpr int Version = 1;

// Times run from 0 to this many milliseconds, 2^53 - 1: a window left open
// for weeks passes 2^31 ms, and this is the largest count of milliseconds
// that stays exact in a double, as in JavaScript.
inline constexpr std::int64_t MaxMs = 9007199254740991;

}  // namespace tamblo::recording
