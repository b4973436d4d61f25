// SPDX-License-Identifier: MIT
#include "timer_dispatch.h"

#include "ball_flight.h"
#include "target_and_flame.h"

namespace tamblo {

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

std::string_view TimerHandlerName(int n)
{
    switch (n) {
    case 1: return "Timer1Timer";
    case 2: return "Timer2Timer";
    case 3: return "Timer3Timer";
    case 4: return "Timer4Timer";
    case 5: return "Timer5Timer";
    default: return "";
    }
}

}  // namespace tamblo
