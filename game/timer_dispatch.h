// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"
#include "game/platform_port.h"

namespace tamblo {

// Runs the handler of timer n (1 to 5), as the window and the simulator do on
// each of its ticks.
void FireTimer(int n, Game& game, PlatformPort& port);

}  // namespace tamblo
