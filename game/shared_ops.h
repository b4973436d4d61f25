// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "platform_port.h"
#include "playfield.h"

namespace tamblo {

// The ball rests on the paddle, 50 pixels in from the paddle's left end.
void DockBall(Playfield& pf);

// Sends the ball off at heading 330 from wherever it stands. Does nothing
// while the ball is already in flight.
void LaunchBall(Playfield& pf);

// A new straight leg of the flight from the ball's present position.
void BeginLeg(Playfield& pf, std::int64_t angle);

// One hit on the skull; the hit that empties the bar wins the game.
void Vurdu(Playfield& pf, PlatformPort& port);

// Stops the ball and the flame, shows `text` and, once the player has
// dismissed it, refills the bar and puts the flame away. With MaxOpenNotices
// messages already open it shows nothing and does the rest at once.
void EndGame(Playfield& pf, PlatformPort& port, std::string_view text);

}  // namespace tamblo
