// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "steady_now.h"

namespace tamblo::window {

// A seed for the game's random numbers when none is given: the low 32 bits
// of the steady clock's nanoseconds, so that no two games start alike.
inline std::uint32_t ClockSeed()
{
    return static_cast<std::uint32_t>(SteadyNow().time_since_epoch().count());
}

}  // namespace tamblo::window
