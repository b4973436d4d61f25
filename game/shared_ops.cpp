// SPDX-License-Identifier: MIT
#include "game/shared_ops.h"

#include "game/ball_flight.h"
#include "game/game.h"

namespace tamblo {

void DockBall(Playfield& pf)
{
    pf.Ball.Left = pf.Board.Left + 50;
    pf.Ball.Top = pf.Board.Top - pf.Ball.Height;
}

void LaunchBall(Playfield& pf)
{
    if (pf.Timer1.Enabled())
        return;
    BeginLeg(pf, LaunchHeading);
    pf.Timer1.SetEnabled(true);
}

void BeginLeg(Playfield& pf, std::int64_t angle)
{
    pf.BallTicks = 0;
    pf.BallOriginX = pf.Ball.Left;
    pf.BallOriginY = pf.Ball.Top;
    pf.BallAngle = angle;
}

bool Vurdu(Playfield& pf, PlatformPort& port)
{
    pf.Panel2.Width -= StrengthPerHit;
    if (pf.Panel2.Width == 0)
        return EndGame(pf, port, NoticeRemainder::AfterHit);
    return false;
}

namespace {

// The other timers keep firing while the message is open: the skull may drop
// a new flame meanwhile, and that flame must not fall on unseen into the next
// game, so it is stopped again once the player has read the text.
void FinishEndGame(Playfield& pf)
{
    pf.Panel2.Width = FullStrength;
    pf.Image2.Visible = false;
    pf.Timer4.SetEnabled(false);
}

}  // namespace

bool EndGame(Playfield& pf, PlatformPort& port, NoticeRemainder remainder)
{
    pf.Timer1.SetEnabled(false);
    pf.Timer4.SetEnabled(false);
    if (pf.OpenNotices.Open() >= MaxOpenNotices) {
        FinishEndGame(pf);
        return false;
    }
    // Open before the window is asked, so that a message the window closes
    // at once is there to close; a window that cannot show it (a replay that
    // expected another) throws, and the game then has none to wait for.
    pf.OpenNotices.Push(remainder);
    try {
        port.ShowNotice(NoticeText(remainder));
    } catch (...) {
        pf.OpenNotices.Pop();
        throw;
    }
    return true;
}

void CloseNotice(Playfield& pf, PlatformPort& port)
{
    const NoticeRemainder remainder = pf.OpenNotices.Pop();
    FinishEndGame(pf);
    if (remainder == NoticeRemainder::AfterHit)
        FallTest(pf, port);
}

}  // namespace tamblo
