// SPDX-License-Identifier: MIT
#include "game/target_and_flame.h"

#include "game/client_area.h"
#include "game/shared_ops.h"

namespace tamblo {
namespace {

constexpr std::int32_t TargetStep = 2;
constexpr std::int32_t WallMargin = 50;   // the skull keeps this far from the walls
constexpr std::int32_t LowestTop = 200;   // and never sinks below this
constexpr std::int32_t FlameFall = 5;
constexpr std::int32_t LandingDepth = 35; // below the paddle's top, where a flame still lands
constexpr std::int32_t DropOffsetX = 25;
constexpr std::int32_t DropOffsetY = 40;

enum Heading : std::uint8_t { Right = 0, Left = 1, Down = 2, Up = 3 };

// Takes one step if the way is free; false at a wall.
bool StepTarget(Sprite& target, std::uint8_t heading, std::int32_t clientWidth)
{
    switch (heading) {
    case Right:
        if (target.Left + target.Width >= clientWidth - WallMargin)
            return false;
        target.Left += TargetStep;
        return true;
    case Left:
        if (target.Left <= WallMargin)
            return false;
        target.Left -= TargetStep;
        return true;
    case Down:
        if (target.Top >= LowestTop)
            return false;
        target.Top += TargetStep;
        return true;
    case Up:
        if (target.Top <= WallMargin)
            return false;
        target.Top -= TargetStep;
        return true;
    default:
        return true;  // no such heading: stand still, no re-roll
    }
}

bool FlameOnPaddle(const Sprite& flame, const Sprite& board)
{
    const std::int32_t bottom = flame.Top + flame.Height;
    return board.Top <= bottom && bottom <= board.Top + LandingDepth
        && flame.Left + flame.Width >= board.Left && flame.Left < board.Left + board.Width;
}

}  // namespace

void Timer2Timer(Game& game)
{
    // Blocked: wait this tick and roll again, so the skull pauses at a wall
    // until a free heading comes up.
    Playfield& pf = game.pf;
    if (!StepTarget(pf.Image1, pf.TargetHeading, ClientAreaWidth))
        pf.TargetHeading = static_cast<std::uint8_t>(game.random.Below(4));
}

void Timer3Timer(Game& game)
{
    game.pf.TargetHeading = static_cast<std::uint8_t>(game.random.Below(4));
}

void Timer4Timer(Playfield& pf, PlatformPort& port)
{
    // A flame that misses the paddle falls on out of sight until the next drop.
    pf.Image2.Top += FlameFall;
    if (FlameOnPaddle(pf.Image2, pf.Board))
        EndGame(pf, port, NoticeRemainder::AfterLanding);
}

void Timer5Timer(Playfield& pf)
{
    pf.Image2.Left = pf.Image1.Left + DropOffsetX;
    pf.Image2.Top = pf.Image1.Top + DropOffsetY;
    pf.Image2.Visible = true;
    pf.Timer4.SetEnabled(true);
}

}  // namespace tamblo
