// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamblo::recording {

// The compact form of a recording keeps only what the rules cannot work out:
// the player's input, the times of every tick that the clock does not
// foretell, each message's closing, and one check value at the end.
inline constexpr std::string_view CompactMagic = "tamblo-compact";
// Version 2 lets a line's time stand for the foretold ticks before it and
// writes the player's input in short forms; version 1 is still read.
inline constexpr int CompactVersion = 2;
inline constexpr int OldestCompactVersion = 1;

enum class CompactKind : std::uint8_t {
    FormCreate,  // "D c"
    Tick,        // "D N": timer N ticked D ms after the line before
    Run,         // "r COUNT": the next COUNT ticks fall where the clock says
    KeyDown,     // "D k CODE"; from version 2 an arrow also "D <", "D ^", "D >", "D v"
    MouseDown,   // "D p X Y"; from version 2 "D p DX DY" from where the pointer was, "D p" there
    MouseMove,   // "D m X Y"; from version 2 "D X Y"
    Notice,      // "D n": the message just opened came D ms after its event
    Dismiss,     // "D x"
    End,         // "D e CHECK": the playfield's check value at the end
};

// One line of the compact form. `delta` is the milliseconds since the line
// before it in the full recording, leaving out (from version 2) the foretold
// ticks that the line's time stands for.
struct CompactEvent {
    CompactKind kind = CompactKind::FormCreate;
    std::int64_t delta = 0;
    std::int64_t number = 0;  // the timer, the key code or the run's length
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint64_t check = 0;
    bool fromPointer = false;  // a press's x and y count from the pointer's last place
};

// A client coordinate as a recording holds it.
inline constexpr std::int32_t MinCoordinate = -32768;
inline constexpr std::int32_t MaxCoordinate = 32767;

// Where the last move or press in a compact recording left the pointer
// (0, 0 before any): from version 2 a press is written from there, "D p"
// when it is there.
struct PointerPlace {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// From version 2, the lines whose time stands for the foretold ticks due by
// then (unless a run's count comes just before): an input, a dismiss, the end.
bool StandsForTicks(CompactKind kind);

// The line, with its '\n', in the current version's words.
std::string FormatCompactLine(const CompactEvent& event);
// The reason a line is bad, worded to follow "line N: ", or an empty string.
// Version 1 knows neither the short forms nor a run of no ticks.
std::string ParseCompactLine(std::string_view line, int version, CompactEvent& parsed);

}  // namespace tamblo::recording
