// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

namespace tamblo::recording {

// A moment of a game as a player reads it: "1:05" for 65 s, "1:00:00" for
// an hour; whole seconds, rounded down, and nothing below 0. The replay's
// bar and title and what a diverging replay tells the player all say it so.
std::string ClockText(std::int64_t ms);

}  // namespace tamblo::recording
