// SPDX-License-Identifier: MIT
#pragma once

#include "platform_port.h"
#include "playfield.h"

namespace tamblo {

// Runs the handler of timer n (1 to 5), as the window and the simulator do on
// each of its ticks.
void FireTimer(int n, Playfield& pf, PlatformPort& port);

}  // namespace tamblo
