// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"
#include "game/platform_port.h"

namespace tamblo {

// Every 50 ms: the skull takes one step, or re-rolls its heading at a wall.
void Timer2Timer(Game& game);

// Every 3 s: the skull turns at random, blocked or not.
void Timer3Timer(Game& game);

// Every 50 ms while a flame falls: one step down, and the landing test.
void Timer4Timer(Playfield& pf, PlatformPort& port);

// Every 10 s: the skull drops the (one) flame.
void Timer5Timer(Playfield& pf);

}  // namespace tamblo
