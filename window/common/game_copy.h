// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>

#include "rules.h"

namespace tamblo::window {

// The whole state of a replayed game at one moment, a plain value: the
// playfield with its open messages, the random numbers, the open messages'
// texts, and how many of the recording's events made it.
struct GameCopy {
    Playfield pf;
    RandomGenerator random;
    // The game's own texts (they live as long as the program), innermost last.
    std::array<const char*, MaxOpenNotices> texts{};
    std::int64_t played = 0;
};

}  // namespace tamblo::window
