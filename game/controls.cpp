// SPDX-License-Identifier: MIT
#include "game/controls.h"

#include "game/client_area.h"
#include "game/shared_ops.h"

namespace tamblo {
namespace {

constexpr std::int32_t KeyStep = 10;

// While the ball is not in flight it rides on the paddle.
void CarryBall(Playfield& pf)
{
    if (!pf.Timer1.Enabled())
        DockBall(pf);
}

}  // namespace

void FormCreate(Playfield& pf, PlatformPort& port)
{
    port.HideCursor();
    pf.Panel2.Width = FullStrength;
    DockBall(pf);
}

// The keys test before they move, so a press can carry the paddle a few
// pixels past either edge; the ball is docked even when the paddle stays put.
void FormKeyDown(Playfield& pf, std::uint16_t key)
{
    switch (key) {
    case KeyRight:
        if (pf.Board.Left + pf.Board.Width < ClientAreaWidth)
            pf.Board.Left += KeyStep;
        CarryBall(pf);
        break;
    case KeyLeft:
        if (pf.Board.Left > 0)
            pf.Board.Left -= KeyStep;
        CarryBall(pf);
        break;
    case KeyEnter:
        LaunchBall(pf);
        break;
    default:
        break;
    }
}

void FormMouseDown(Playfield& pf)
{
    LaunchBall(pf);
}

// The paddle stops at the right edge but not at the left: a pointer held
// captured left of the window pulls it partly out of sight.
void FormMouseMove(Playfield& pf, std::int32_t x, std::int32_t /*y*/)
{
    if (x + pf.Board.Width < ClientAreaWidth)
        pf.Board.Left = x;
    else
        pf.Board.Left = ClientAreaWidth - pf.Board.Width;
    CarryBall(pf);
}

}  // namespace tamblo
