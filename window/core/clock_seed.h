// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo::window {

// A seed for the game's random numbers when none is given: the low 32 bits
// of the wall clock's nanoseconds, so that no two games start alike, not
// even two pages opened at the same moment after their loads.
std::uint32_t ClockSeed();

}  // namespace tamblo::window
