// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/platform_port.h"
#include "game/playfield.h"

namespace tamblo {

// The ball rests on the paddle, 50 pixels in from the paddle's left end.
void DockBall(Playfield& pf);

// Sends the ball off at heading 330 from wherever it stands. Does nothing
// while the ball is already in flight.
void LaunchBall(Playfield& pf);

// A new straight leg of the flight from the ball's present position.
void BeginLeg(Playfield& pf, std::int64_t angle);

// One hit on the skull, in Timer1Timer; the hit that empties the bar wins the
// game. True while the win's message waits for the player: the rest of the
// tick then waits with it (NoticeRemainder::AfterHit).
bool Vurdu(Playfield& pf, PlatformPort& port);

// Stops the ball and the flame and opens the message of `remainder`
// (NoticeText); once the player has closed it (CloseNotice), refills the
// bar, puts the flame away, then does `remainder`. True while the message is open: the caller returns
// at once and leaves the rest to CloseNotice. With MaxOpenNotices messages
// already open it shows nothing, does the rest of its own at once and returns
// false, so that the caller goes on.
bool EndGame(Playfield& pf, PlatformPort& port, NoticeRemainder remainder);

// The player closed the innermost message: EndGame's last steps on whatever
// state the timers left meanwhile, then the rest of the handler that opened
// it, which may open another message. Only while a message is open.
void CloseNotice(Playfield& pf, PlatformPort& port);

}  // namespace tamblo
