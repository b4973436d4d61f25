// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "platform_port.h"
#include "playfield.h"

namespace tamblo {

// Degrees to radians with the game's own factor 3.141593 / 180: multiplied
// first, divided after, in the widest floating type there is.
long double AngleToRadians(std::int32_t degrees);

// One 20 ms tick of the ball in flight: move, rebound off an edge or the
// paddle, hit the skull, fall out.
void Timer1Timer(Playfield& pf, PlatformPort& port);

}  // namespace tamblo
