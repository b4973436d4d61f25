// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>

namespace tamblo::window {

// A seed for the game's random numbers when none is given: the low 32 bits
// of the finest clock there is, so that no two games start alike.
inline std::uint32_t ClockSeed()
{
    return static_cast<std::uint32_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

}  // namespace tamblo::window
