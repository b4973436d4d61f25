// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/rules.h"

namespace tamblo::window {

// A replayed game at one moment, a plain value: the game and how many of
// the recording's events made it.
struct GameCopy {
    Game game;
    std::int64_t played = 0;
};

}  // namespace tamblo::window
