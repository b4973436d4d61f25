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
inline constexpr int CompactVersion = 1;

enum class CompactKind : std::uint8_t {
    FormCreate,  // "D c"
    Tick,        // "D N": timer N ticked D ms after the line before
    Run,         // "r COUNT": the next COUNT ticks fall where the clock says
    KeyDown,     // "D k CODE"
    MouseDown,   // "D p X Y"
    MouseMove,   // "D m X Y"
    Notice,      // "D n": the message just opened came D ms after its event
    Dismiss,     // "D x"
    End,         // "D e CHECK": the playfield's check value at the end
};

// One line of the compact form. `delta` is the milliseconds since the line
// before it in the full recording.
struct CompactEvent {
    CompactKind kind = CompactKind::FormCreate;
    std::int64_t delta = 0;
    std::int64_t number = 0;  // the timer, the key code or the run's length
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint64_t check = 0;
};

// The line, with its '\n'.
std::string FormatCompactLine(const CompactEvent& event);
// The reason a line is bad, worded to follow "line N: ", or an empty string.
std::string ParseCompactLine(std::string_view line, CompactEvent& parsed);

}  // namespace tamblo::recording
