// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/clock_text.h"
#include "core/replay_command.h"

namespace tamblo::window {

// The moment a port shows moves in steps of this much: the title and the
// bar change four times a second, not at every event.
inline constexpr std::int64_t ShownStepMs = 250;

// What a port shows of a replay: where it stands, how long the recording
// is, its speed and whether it is paused. The desktop ports put it in the
// window's title, the page in a bar under the game.
struct ReplayView {
    bool replaying = false;  // false: no replay drives the game; show nothing
    std::int64_t atMs = 0;   // the moment shown, from the game's start
    std::int64_t lengthMs = 0;
    int speed = RecordedSpeed;  // an index into ReplaySpeeds
    bool paused = false;
    bool holdsBox = false;  // a message the replay holds is open: say how to take the game over
    // While the recording is still being checked: how much of it, 0 to 99,
    // and whether a moment asked for waits for the check to reach it.
    bool checking = false;
    int checkedPercent = 0;
    bool waiting = false;

    friend bool operator==(const ReplayView&, const ReplayView&) = default;
};

// The replay tells its moments as every player-facing clock does.
using recording::ClockText;

// "0:12 / 1:05": where the replay stands and how long it is.
std::string ReplayTimeText(const ReplayView& view);

// What to do about a message the replay holds, whose OK is greyed: empty
// when none is open. Said beside the message, never in its text, which is
// the game's own.
std::string ReplayHint(const ReplayView& view);

// The page's bar: the time, then the hint, if any.
std::string ReplayBarText(const ReplayView& view);

// While the recording is being checked: "checking the recording, 40%", or,
// while a moment asked for waits for it, "going there once checked, 40%";
// otherwise nothing.
std::string ReplayCheckText(const ReplayView& view);

// Where the replay stands, for a title: the moment first; the speed when it
// is not the recorded one; paused, the moment to the
// millisecond, so that a single tick on or back shows; then the hint, and
// the check's words while it goes on.
// "0:12 / 1:05", "0:12 / 1:05, 2×", "0:12.340 / 1:05, paused, Esc takes over".
std::string ReplayStatus(const ReplayView& view);

// The replay's keys, in a sentence: what a page's line on how to play and a
// screen reader say while a replay plays.
inline constexpr std::string_view ReplayKeysText =
    "Space pauses, Left and Right go 5 s back or on (a tick while paused), Up and Down change the speed, "
    "Home and End go to the start and the end, Esc takes the game over.";

// The replay's keys in a line as short as the page's line on how to play,
// which it stands in for during a replay: a longer one would wrap and take
// room from the game.
inline constexpr std::string_view ReplayKeysLine = "Space pauses, \u2190 \u2192 seek, \u2191 \u2193 speed, Esc takes over";

// What a screen reader hears of the window during a replay: where it stands,
// then its keys; empty when no replay plays.
std::string ReplayDescription(const ReplayView& view);

// The window's title: its caption, or during a replay the status, then the
// game's short name unless the hint takes its room. A window manager's title
// bar holds some 38 letters over the game's 370 pixels (openbox cuts out the
// middle of a longer title, others its end): "0:12 / 1:05, 2× – Tamblo",
// "0:12.340 / 1:05, paused, Esc takes over".
std::string ReplayTitle(const ReplayView& view);

}  // namespace tamblo::window
