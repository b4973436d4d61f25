// SPDX-License-Identifier: MIT
#include "shared_ops.h"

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

void Vurdu(Playfield& pf, PlatformPort& port)
{
    pf.Panel2.Width -= StrengthPerHit;
    if (pf.Panel2.Width == 0)
        EndGame(pf, port, WinText);
}

void EndGame(Playfield& pf, PlatformPort& port, std::string_view text)
{
    pf.Timer1.SetEnabled(false);
    pf.Timer4.SetEnabled(false);
    // The other timers keep firing while the message is open: the skull may
    // drop a new flame meanwhile, and that flame must not fall on unseen into
    // the next game, so it is stopped again once the player has read the text.
    if (pf.OpenNotices.Open() < MaxOpenNotices) {
        const NoticeCount::Opening opening(pf.OpenNotices);
        port.ShowNotice(text);
    }
    pf.Panel2.Width = FullStrength;
    pf.Image2.Visible = false;
    pf.Timer4.SetEnabled(false);
}

}  // namespace tamblo
