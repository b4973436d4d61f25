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

// While the recording is being checked: "checking the recording, 40%", or,
// while a moment asked for waits for it, "going there once checked, 40%";
// otherwise nothing.
std::string ReplayCheckText(const ReplayView& view);

// "0:12 / 1:05" with the speed, "paused" when it is, and the check's words
// while it goes on.
std::string ReplayStatus(const ReplayView& view);

// The window's title: `title` alone, or during a replay
// "TITLE - replay 0:12 / 1:05, 2×, paused".
std::string ReplayTitle(std::string_view title, const ReplayView& view);

}  // namespace tamblo::window
