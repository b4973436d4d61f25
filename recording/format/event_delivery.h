// SPDX-License-Identifier: MIT
#pragma once

#include "format/recorded_event.h"
#include "game/rules.h"

namespace tamblo::recording {

// Hands an event to the game's handler for it. The window, tamblo-sim's replay
// and the tests all go through here, so a recorded game runs the same handlers
// wherever it is played. Notice, Dismiss and End reach no handler.
void DeliverEvent(const GameEvent& event, Game& game, PlatformPort& port);

}  // namespace tamblo::recording
