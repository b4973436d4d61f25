// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo::window::web {

// One thing the player did on the page, queued by the page's script until
// the game's loop takes it. The numbers reach the script through
// the definitions (page_definitions.cpp).
struct PageInput {
    enum Kind : std::int32_t {
        KeyDown = 1,        // a: virtual-key code
        MousePress = 2,     // a: DOM button (0 left, 1 middle, 2 right), b, c: client x, y; d: left held
        MouseMove = 3,      // b, c: client x, y; d: left held
        MouseRelease = 4,   // a: DOM button; d: left held
        ActivationLost = 5, // the page lost the focus
        BoxAnswered = 6,    // a: the box's id; b: 1 OK (the button, Enter, Space), 0 Esc or its close control
        Save = 7,           // the player asked for the game so far as a recording
        Replay = 8,         // the player gave the page a recording (page::TakeGivenRecording): play it
        Share = 9,          // the player asked for a link to the game so far
        ReplayCommand = 10, // a: a ReplayCommand, from the replay's bar
        ReplaySeek = 11,    // a: the moment to go to, in ms from the game's start
        ReplaySpeed = 12,   // a: an index into ReplaySpeeds
    };
    std::int32_t kind, a, b, c, d;
};
// How many numbers the page writes for one input.
inline constexpr int PageInputNumbers = sizeof(PageInput) / sizeof(std::int32_t);

}  // namespace tamblo::window::web
