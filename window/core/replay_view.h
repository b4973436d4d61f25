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

    friend bool operator==(const ReplayView&, const ReplayView&) = default;
};

// The replay tells its moments as every player-facing clock does.
using recording::ClockText;

// "0:12 / 1:05": where the replay stands and how long it is.
std::string ReplayTimeText(const ReplayView& view);

// "0:12 / 1:05" with the speed, and "paused" when it is.
std::string ReplayStatus(const ReplayView& view);

// The window's title: `title` alone, or during a replay
// "TITLE - replay 0:12 / 1:05, 2×, paused".
std::string ReplayTitle(std::string_view title, const ReplayView& view);

}  // namespace tamblo::window
