// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/platform_port.h"
#include "game/playfield.h"

namespace tamblo {

// Degrees to radians with the game's own factor 3.141593 / 180 (not pi),
// multiplied first and divided after. It is worked in long double, whatever
// that is where the game is built: the x87's 80 bits on x86-64 (gcc, clang
// and mingw-w64 alike), IEEE quadruple precision (128 bits, in software) on
// 64-bit ARM Linux, and no more than a 64-bit double on 32-bit ARM and with
// MSVC. The ball lands on the same pixels with each: what the rules need is
// double precision, because for every heading in play the products
// cos x distance and sin x distance on legs of up to 200 ticks keep at least
// 2.5e-7 of a pixel away from a half pixel, where rounding would tip (single
// precision is not enough: it moves the ball within the first few seconds
// of play). The golden games give identical traces built for x86-64,
// aarch64, armhf and Windows (make test-cross).
long double AngleToRadians(std::int32_t degrees);

// One 20 ms tick of the ball in flight: move, rebound off an edge or the
// paddle, hit the skull, fall out.
void Timer1Timer(Playfield& pf, PlatformPort& port);

// The last step of Timer1Timer, always: a ball below the bottom edge ends
// the game. Also what remains of a winning tick once its message closes.
void FallTest(Playfield& pf, PlatformPort& port);

}  // namespace tamblo
