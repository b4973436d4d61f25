// SPDX-License-Identifier: MIT
#include "game/ball_flight.h"

#include <array>
#include <cmath>

#include "game/client_area.h"
#include "game/shared_ops.h"

namespace tamblo {
namespace {

constexpr std::int64_t Speed = 5;          // pixels per tick along the heading
constexpr std::int32_t CatchDepth = 5;     // how far the ball may sink into the paddle
constexpr std::int32_t SteepFrom = 20;     // the steep zone, from the paddle's left end
constexpr std::int32_t SteepTo = 40;
constexpr std::int32_t SideMargin = 3;     // of the skull

struct Direction {
    long double cos;
    long double sin;
};

Direction DirectionOf(std::int32_t degrees)
{
    const long double r = AngleToRadians(degrees);
    return {std::cos(r), std::sin(r)};
}

// A tick's cosine and sine cost more than the rest of the tick together (far
// more where long double is done in software, as on 64-bit ARM), and a
// heading is whole degrees: work them all out once.
const std::array<Direction, 360> Directions = [] {
    std::array<Direction, 360> table{};
    for (std::int32_t degrees = 0; degrees < 360; ++degrees)
        table[static_cast<std::size_t>(degrees)] = DirectionOf(degrees);
    return table;
}();

Direction HeadingDirection(std::int64_t heading)
{
    if (0 <= heading && heading < 360)
        return Directions[static_cast<std::size_t>(heading)];
    return DirectionOf(static_cast<std::int32_t>(heading));
}

// Each leg is computed from its origin, never accumulated, so rounding cannot
// drift. llrint rounds to nearest with ties to even.
void MoveAlongLeg(Playfield& pf)
{
    const Direction direction = HeadingDirection(pf.BallAngle);
    const auto d = static_cast<long double>(Speed * pf.BallTicks);
    pf.Ball.Left = static_cast<std::int32_t>(pf.BallOriginX + std::llrint(direction.cos * d));
    pf.Ball.Top = static_cast<std::int32_t>(pf.BallOriginY + std::llrint(direction.sin * d));
}

bool OnPaddle(const Playfield& pf)
{
    const std::int32_t bottom = pf.Ball.Top + pf.Ball.Height;
    return pf.Board.Top <= bottom && bottom <= pf.Board.Top + CatchDepth
        && pf.Board.Left <= pf.Ball.Left && pf.Ball.Left < pf.Board.Left + pf.Board.Width;
}

std::int64_t PaddleHeading(const Playfield& pf, std::int64_t a)
{
    const bool steep = pf.Board.Left + SteepFrom <= pf.Ball.Left
        && pf.Ball.Left <= pf.Board.Left + SteepTo;
    if (a < 90)
        return steep ? 300 : 345;
    return steep ? 240 : 195;
}

// At most one rebound a tick, tried in this order. t is the heading modulo 90.
void Rebound(Playfield& pf, std::int64_t t)
{
    const std::int64_t a = pf.BallAngle;
    if (pf.Ball.Top < 0)
        BeginLeg(pf, a <= 270 ? 180 - t : 90 - t);
    else if (pf.Ball.Left > ClientAreaWidth - pf.Ball.Width)
        BeginLeg(pf, a <= 270 ? 180 - t : 270 - t);
    else if (pf.Ball.Left < 0)
        BeginLeg(pf, a <= 180 ? 90 - t : 360 - t);
    else if (OnPaddle(pf))
        BeginLeg(pf, PaddleHeading(pf, a));
}

bool TouchesTarget(const Sprite& ball, const Sprite& target)
{
    return ball.Left + ball.Width >= target.Left && ball.Left <= target.Left + target.Width
        && ball.Top + ball.Height >= target.Top && ball.Top <= target.Top + target.Height;
}

// A ball coming down bounces up unless it already sinks past the skull's top
// (a side hit); a ball coming up bounces down unless it stands beside the
// skull on the side it comes from.
std::int64_t HeadingOffTarget(const Sprite& ball, const Sprite& target, std::int64_t a)
{
    if (0 < a && a < 90)
        return ball.Top > target.Top + SideMargin ? 120 : 300;
    if (90 < a && a < 180)
        return ball.Top > target.Top + SideMargin ? 30 : 210;
    if (180 < a && a < 270)
        return ball.Left < target.Left + target.Width - SideMargin ? 120 : 300;
    return ball.Left < target.Left - SideMargin ? 210 : 30;
}

}  // namespace

long double AngleToRadians(std::int32_t degrees)
{
    return static_cast<long double>(degrees) * 3.141593L / 180.0L;
}

void Timer1Timer(Playfield& pf, PlatformPort& port)
{
    if (pf.BallAngle < 0)
        pf.BallAngle += 360;
    pf.BallAngle %= 360;
    ++pf.BallTicks;
    MoveAlongLeg(pf);

    Rebound(pf, pf.BallAngle % 90);

    if (TouchesTarget(pf.Ball, pf.Image1)) {
        BeginLeg(pf, HeadingOffTarget(pf.Ball, pf.Image1, pf.BallAngle));
        if (Vurdu(pf, port))
            return;  // the fall test waits for the win's message to close
    }

    FallTest(pf, port);
}

void FallTest(Playfield& pf, PlatformPort& port)
{
    // A ball whose top is exactly at the bottom edge is still in play.
    if (pf.Ball.Top > ClientAreaHeight)
        EndGame(pf, port, NoticeRemainder::AfterFall);
}

}  // namespace tamblo
