// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "fake_port.h"

namespace tamblo {
namespace {

using testing::FakePort;
using testing::StartedPlayfield;

struct Step {
    std::int32_t dx;
    std::int32_t dy;
};

// Where the first tick of a leg takes the ball, for every heading in play.
// These decide the whole game: 3.141593 (not pi) and ties to even.
const std::map<std::int64_t, Step> FirstTick{
    {15, {5, 1}},     {30, {4, 3}},     {60, {2, 4}},    {75, {1, 5}},    {105, {-1, 5}},
    {120, {-3, 4}},   {150, {-4, 2}},   {165, {-5, 1}},  {195, {-5, -1}}, {210, {-4, -3}},
    {240, {-2, -4}},  {300, {3, -4}},   {330, {4, -2}},  {345, {5, -1}},
};

class BallFlightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf = StartedPlayfield();
        pf.Image1.Left = 150;  // well away from the paddle and the edges
        pf.Image1.Top = 120;
    }

    // Sets up a leg whose first tick brings the ball to (left, top).
    void ArriveAt(std::int64_t heading, std::int32_t left, std::int32_t top)
    {
        const Step step = FirstTick.at(heading);
        pf.Ball.Left = left - step.dx;
        pf.Ball.Top = top - step.dy;
        BeginLeg(pf, heading);
        pf.Timer1.SetEnabled(true);
    }

    std::int64_t HeadingAfterTick()
    {
        Timer1Timer(pf, port);
        return pf.BallAngle;
    }

    Playfield pf;
    FakePort port;
};

TEST_F(BallFlightTest, LaunchFromTheDockClimbsAlongHeading330)
{
    const std::pair<int, int> expected[] = {{62, 353}, {67, 350},  {71, 348},  {75, 345},
                                            {80, 343}, {84, 340},  {88, 338},  {93, 335},
                                            {97, 333}, {101, 330}, {106, 328}, {110, 325}};
    pf = StartedPlayfield();
    ASSERT_EQ(pf.Ball.Left, 58);
    ASSERT_EQ(pf.Ball.Top, 355);
    LaunchBall(pf);
    for (const auto& [left, top] : expected) {
        Timer1Timer(pf, port);
        EXPECT_EQ(std::make_pair(pf.Ball.Left, pf.Ball.Top), std::make_pair(left, top))
            << "tick " << pf.BallTicks;
        EXPECT_EQ(pf.BallAngle, 330) << "no rebound, not even off the paddle";
    }
}

TEST_F(BallFlightTest, FirstTickOfEveryHeadingInPlay)
{
    for (const auto& [heading, step] : FirstTick) {
        pf.Ball.Left = 200;
        pf.Ball.Top = 280;
        BeginLeg(pf, heading);
        Timer1Timer(pf, port);
        EXPECT_EQ(pf.Ball.Left - 200, step.dx) << "heading " << heading;
        EXPECT_EQ(pf.Ball.Top - 280, step.dy) << "heading " << heading;
    }
}

TEST(AngleToRadians, UsesTheFactor3141593MultipliedFirst)
{
    EXPECT_NEAR(static_cast<double>(AngleToRadians(180)), 3.141593, 1e-15);
    EXPECT_GT(AngleToRadians(180), 3.14159265358979323846L) << "not pi, a little more";
    EXPECT_NEAR(static_cast<double>(AngleToRadians(-90)), -3.141593 / 2, 1e-15);
}

TEST_F(BallFlightTest, LongLegsAreComputedFromTheOrigin)
{
    pf.Ball.Left = 10;
    pf.Ball.Top = 350;
    BeginLeg(pf, 330);
    for (int i = 0; i < 40; ++i)
        Timer1Timer(pf, port);
    // 200 pixels at 330 degrees: (173.2, -100.0) from the origin, with no drift.
    EXPECT_EQ(pf.Ball.Left, 10 + 173);
    EXPECT_EQ(pf.Ball.Top, 350 - 100);
}

TEST_F(BallFlightTest, NormalisesTheHeadingFirst)
{
    const std::pair<std::int64_t, std::int64_t> cases[] = {{-30, 330}, {690, 330}, {360, 0}, {720, 0}};
    for (const auto& [given, normal] : cases) {
        pf.Ball.Left = 200;
        pf.Ball.Top = 280;
        BeginLeg(pf, given);
        Timer1Timer(pf, port);
        EXPECT_EQ(pf.BallAngle, normal) << given;
    }
}

struct EdgeCase {
    const char* edge;
    std::int64_t heading;
    std::int32_t left;  // where the tick leaves the ball
    std::int32_t top;
    std::int64_t after;
};

class EdgeRebound : public BallFlightTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeRebound, TurnsTheBall)
{
    const EdgeCase& c = GetParam();
    ArriveAt(c.heading, c.left, c.top);
    EXPECT_EQ(HeadingAfterTick(), c.after) << c.edge << " at " << c.heading;
    EXPECT_EQ(pf.BallTicks, 0);
    EXPECT_EQ(pf.BallOriginX, c.left);
    EXPECT_EQ(pf.BallOriginY, c.top);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeRebound, ::testing::Values(
    // Towards the edge: the mirror image.
    EdgeCase{"top", 330, 100, -1, 30}, EdgeCase{"top", 210, 100, -2, 150},
    EdgeCase{"top", 240, 100, -1, 120}, EdgeCase{"top", 300, 100, -3, 60},
    EdgeCase{"right", 30, 364, 100, 150}, EdgeCase{"right", 330, 364, 100, 210},
    EdgeCase{"left", 150, -1, 100, 30}, EdgeCase{"left", 210, -1, 100, 330},
    // Already leaving the edge: the same formulas turn it otherwise.
    EdgeCase{"top", 345, 100, -3, 15}, EdgeCase{"top", 15, 100, -2, 165},
    EdgeCase{"top", 195, 100, -3, 165}, EdgeCase{"top", 165, 100, -2, 105},
    EdgeCase{"right", 300, 366, 100, 240}, EdgeCase{"right", 240, 366, 100, 120},
    EdgeCase{"left", 105, -3, 100, 75}, EdgeCase{"left", 75, -2, 100, 15},
    // Beyond two edges: the top comes first, then the right before the left.
    EdgeCase{"top+left", 210, -2, -1, 150}, EdgeCase{"top+right", 330, 366, -1, 30}));

TEST_F(BallFlightTest, DoubleRebounds)
{
    // A ball that stays outside on the first tick of its new leg is turned again.
    ArriveAt(345, 100, -4);
    EXPECT_EQ(HeadingAfterTick(), 15);
    EXPECT_EQ(HeadingAfterTick(), 165);

    ArriveAt(300, 366, 100);
    EXPECT_EQ(HeadingAfterTick(), 240);
    EXPECT_EQ(HeadingAfterTick(), 120);

    ArriveAt(105, -6, 100);
    EXPECT_EQ(HeadingAfterTick(), 75);
    EXPECT_EQ(HeadingAfterTick(), 15);
}

TEST_F(BallFlightTest, RightEdgeAllowsTheBallsWholeWidth)
{
    ArriveAt(30, 363, 100);  // right end exactly at 370
    EXPECT_EQ(HeadingAfterTick(), 30);
    ArriveAt(30, 364, 100);
    EXPECT_EQ(HeadingAfterTick(), 150);
    ArriveAt(150, 0, 100);
    EXPECT_EQ(HeadingAfterTick(), 150);
    ArriveAt(165, 100, 0);  // top 0 is inside
    EXPECT_EQ(HeadingAfterTick(), 165);
}

struct PaddleCase {
    std::int64_t heading;
    std::int32_t offset;  // Ball.Left - Board.Left after the tick
    std::int32_t sink;    // ball's bottom - Board.Top after the tick
    std::int64_t after;   // the heading unchanged when the paddle misses
};

class PaddleRebound : public BallFlightTest, public ::testing::WithParamInterface<PaddleCase> {};

TEST_P(PaddleRebound, CatchesInsideTheZoneOnly)
{
    const PaddleCase& c = GetParam();
    pf.Board.Left = 120;
    ArriveAt(c.heading, pf.Board.Left + c.offset, pf.Board.Top + c.sink - pf.Ball.Height);
    EXPECT_EQ(HeadingAfterTick(), c.after)
        << "heading " << c.heading << " offset " << c.offset << " sink " << c.sink;
}

INSTANTIATE_TEST_SUITE_P(Paddle, PaddleRebound, ::testing::Values(
    // Down and right leaves up and right; anything else up and left.
    PaddleCase{60, 10, 2, 345}, PaddleCase{60, 30, 2, 300},
    PaddleCase{120, 10, 2, 195}, PaddleCase{120, 30, 2, 240},
    PaddleCase{15, 60, 1, 345}, PaddleCase{165, 60, 1, 195},
    // Heading up counts as well: the rule does not look at the direction.
    PaddleCase{330, 60, 3, 195}, PaddleCase{210, 25, 3, 240},
    // The steep zone, 20 to 40 in from the left end, both included.
    PaddleCase{60, 19, 2, 345}, PaddleCase{60, 20, 2, 300},
    PaddleCase{60, 40, 2, 300}, PaddleCase{60, 41, 2, 345},
    // The catch zone: bottom from the paddle's top to 5 below, left end to right end.
    PaddleCase{60, 50, 0, 345}, PaddleCase{60, 50, 5, 345},
    PaddleCase{60, 50, -1, 60}, PaddleCase{60, 50, 6, 60},
    PaddleCase{60, 0, 2, 345}, PaddleCase{60, 104, 2, 345},
    PaddleCase{60, -1, 2, 60}, PaddleCase{60, 105, 2, 60}));

TEST_F(BallFlightTest, ABallCaughtDeepRisesSlowlyAndIsCaughtAgain)
{
    pf.Board.Left = 100;
    ArriveAt(15, 160, pf.Board.Top + 3 - pf.Ball.Height);
    EXPECT_EQ(HeadingAfterTick(), 345);
    // 345 rises 1 pixel a tick, still in the zone, and is not below 90: it
    // turns left, and keeps being caught until it clears the paddle's top.
    EXPECT_EQ(HeadingAfterTick(), 195);
    EXPECT_EQ(HeadingAfterTick(), 195);
    EXPECT_EQ(HeadingAfterTick(), 195);
    EXPECT_EQ(pf.Ball.Top + pf.Ball.Height, pf.Board.Top);
    EXPECT_EQ(HeadingAfterTick(), 195);
    EXPECT_EQ(pf.Ball.Top + pf.Ball.Height, pf.Board.Top - 1);
    EXPECT_EQ(pf.BallTicks, 1) << "free of the paddle";
}

TEST_F(BallFlightTest, ASideEdgeComesBeforeThePaddle)
{
    pf.Board.Left = -20;
    ArriveAt(120, -1, pf.Board.Top + 2 - pf.Ball.Height);
    EXPECT_EQ(HeadingAfterTick(), 60);
    HeadingAfterTick();
    EXPECT_GT(pf.Ball.Top + pf.Ball.Height, pf.Board.Top + 5) << "below the zone: it falls past";
}

struct TargetCase {
    std::int64_t heading;
    std::int32_t left;  // where the tick leaves the ball
    std::int32_t top;
    std::int64_t after;
};

class TargetHit : public BallFlightTest, public ::testing::WithParamInterface<TargetCase> {};

// The skull stands at (150, 120), 79 x 80.
TEST_P(TargetHit, ReAimsTheBallAndCountsOneHit)
{
    const TargetCase& c = GetParam();
    ArriveAt(c.heading, c.left, c.top);
    EXPECT_EQ(HeadingAfterTick(), c.after) << "heading " << c.heading;
    EXPECT_EQ(pf.Panel2.Width, 360);
    EXPECT_EQ(pf.BallTicks, 0);
}

INSTANTIATE_TEST_SUITE_P(Target, TargetHit, ::testing::Values(
    // Coming down: bounces up, or a side hit once its top is past the skull's top + 3.
    TargetCase{60, 170, 114, 300}, TargetCase{60, 143, 124, 120},
    TargetCase{120, 200, 113, 210}, TargetCase{120, 229, 124, 30},
    // Coming up: bounces down, unless it stands beside the skull on its own side.
    TargetCase{210, 200, 199, 120}, TargetCase{210, 226, 150, 300},
    TargetCase{300, 160, 200, 30}, TargetCase{300, 146, 150, 210},
    TargetCase{345, 147, 170, 30}));

TEST_F(BallFlightTest, TouchingEdgesCountAsAHit)
{
    const std::pair<std::int32_t, std::int32_t> touching[] = {
        {143, 150}, {229, 150}, {190, 113}, {190, 200}};
    for (const auto& [left, top] : touching) {
        pf.Panel2.Width = 370;
        ArriveAt(165, left, top);
        Timer1Timer(pf, port);
        EXPECT_EQ(pf.Panel2.Width, 360) << left << "," << top;
    }
    const std::pair<std::int32_t, std::int32_t> apart[] = {
        {142, 150}, {230, 150}, {190, 112}, {190, 201}};
    for (const auto& [left, top] : apart) {
        pf.Panel2.Width = 370;
        ArriveAt(165, left, top);
        Timer1Timer(pf, port);
        EXPECT_EQ(pf.Panel2.Width, 370) << left << "," << top;
    }
}

TEST_F(BallFlightTest, OnePassAlongTheSkullCanEmptyAWholeBar)
{
    // Heading 120, first touch at (199, 116): it creeps left along the top
    // face alternating 210 and 120, then down the left face, 38 touches in all.
    pf.Panel2.Width = 1000;  // room for every touch of the pass
    ArriveAt(120, 199, 116);
    int touches = 0;
    for (int tick = 0; tick < 200; ++tick) {
        const std::int32_t before = pf.Panel2.Width;
        Timer1Timer(pf, port);
        if (pf.Panel2.Width == before && touches > 0)
            break;
        touches += (before - pf.Panel2.Width) / 10;
    }
    EXPECT_EQ(touches, 38);

    // From a full bar the 37th touch of that pass wins the game.
    pf.Panel2.Width = 370;
    ArriveAt(120, 199, 116);
    for (int tick = 0; tick < 37 && pf.Timer1.Enabled(); ++tick)
        Timer1Timer(pf, port);
    EXPECT_EQ(port.notices, std::vector<std::string>{"Congratulations. You win!"});
    EXPECT_FALSE(pf.Timer1.Enabled());
    CloseNotice(pf, port);
    EXPECT_EQ(pf.Panel2.Width, 370);
}

TEST_F(BallFlightTest, TheBallIsLostOnlyOnceItsTopPassesTheBottomEdge)
{
    ArriveAt(60, 200, 392);
    Timer1Timer(pf, port);
    EXPECT_TRUE(port.notices.empty());
    EXPECT_TRUE(pf.Timer1.Enabled());

    ArriveAt(60, 200, 393);
    Timer1Timer(pf, port);
    EXPECT_EQ(port.notices, std::vector<std::string>{"Game Over"});
    EXPECT_FALSE(pf.Timer1.Enabled());
    EXPECT_EQ(pf.Ball.Top, 393) << "the ball stays where it fell";
}

// Relaunched from where it fell, the first tick at 330 raises the ball 2 pixels.
TEST_F(BallFlightTest, ALaunchFromBelowTheWindowMayEndAtOnce)
{
    const std::pair<std::int32_t, bool> cases[] = {
        {393, false}, {394, false}, {395, true}, {396, true}, {397, true}};
    for (const auto& [top, lostAgain] : cases) {
        FakePort fresh;
        pf.Board.Left = 8;
        pf.Ball.Left = 200;
        pf.Ball.Top = top;
        pf.Timer1.SetEnabled(false);
        LaunchBall(pf);
        Timer1Timer(pf, fresh);
        EXPECT_EQ(pf.Ball.Top, top - 2);
        EXPECT_EQ(fresh.notices.size(), lostAgain ? 1u : 0u) << "top " << top;
    }
}

}  // namespace
}  // namespace tamblo
