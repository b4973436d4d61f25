// SPDX-License-Identifier: MIT
#include "game/timer_dispatch.h"

#include "game/ball_flight.h"
#include "game/target_and_flame.h"

namespace tamblo {

// Maps a timer number to its handler and hands each just the state it takes; a number outside 1 to
// 5 does nothing.
void FireTimer(int n, Game& game, PlatformPort& port)
{
    switch (n) {
    case 1: Timer1Timer(game.pf, port); break;
    case 2: Timer2Timer(game); break;
    case 3: Timer3Timer(game); break;
    case 4: Timer4Timer(game.pf, port); break;
    case 5: Timer5Timer(game.pf); break;
    default: break;
    }
}

}  // namespace tamblo
