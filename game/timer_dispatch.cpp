// SPDX-License-Identifier: MIT
#include "timer_dispatch.h"

#include "ball_flight.h"
#include "target_and_flame.h"

namespace tamblo {

// Passes control to the handler of the given timer; a number outside 1 to 5 does nothing, and only
// timer 5 needs no port.
void FireTimer(int n, Playfield& pf, PlatformPort& port)
{
    switch (n) {
    case 1: Timer1Timer(pf, port); break;
    case 2: Timer2Timer(pf, port); break;
    case 3: Timer3Timer(pf, port); break;
    case 4: Timer4Timer(pf, port); break;
    case 5: Timer5Timer(pf); break;
    default: break;
    }
}

}  // namespace tamblo
