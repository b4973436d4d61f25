// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fake_port.h"

namespace tamblo {
namespace {

using testing::FakePort;
using testing::StartedPlayfield;

struct StepCase {
    std::uint8_t heading;
    std::int32_t left, top;          // the skull before the tick
    std::int32_t leftAfter, topAfter;
    bool reRolls;
};

class TargetStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(TargetStep, MovesTwoPixelsOrReRollsAtAWall)
{
    const StepCase& c = GetParam();
    Game game(7);
    game.pf = StartedPlayfield();
    Playfield& pf = game.pf;
    pf.Image1.Left = c.left;
    pf.Image1.Top = c.top;
    pf.TargetHeading = c.heading;
    RandomGenerator expected = game.random;
    const std::int32_t reRolled = expected.Below(4);
    Timer2Timer(game);
    EXPECT_EQ(pf.Image1.Left, c.leftAfter);
    EXPECT_EQ(pf.Image1.Top, c.topAfter);
    EXPECT_EQ(game.random.State(), c.reRolls ? expected.State() : 7u) << "one number drawn at a wall, none else";
    EXPECT_EQ(pf.TargetHeading, c.reRolls ? reRolled : c.heading);
}

INSTANTIATE_TEST_SUITE_P(Target, TargetStep, ::testing::Values(
    StepCase{0, 100, 100, 102, 100, false}, StepCase{1, 100, 100, 98, 100, false},
    StepCase{2, 100, 100, 100, 102, false}, StepCase{3, 100, 100, 100, 98, false},
    // The walls: right end short of 320, left above 50, top between 50 and 200.
    StepCase{0, 240, 100, 242, 100, false}, StepCase{0, 242, 100, 242, 100, true},
    StepCase{1, 52, 100, 50, 100, false}, StepCase{1, 50, 100, 50, 100, true},
    StepCase{2, 100, 198, 100, 200, false}, StepCase{2, 100, 200, 100, 200, true},
    StepCase{3, 100, 52, 100, 50, false}, StepCase{3, 100, 50, 100, 50, true},
    // No such heading: the skull stands still and rolls nothing.
    StepCase{7, 100, 100, 100, 100, false}));

TEST(Target, WandersOnlyInsideItsBox)
{
    Game game(2024);
    game.pf = StartedPlayfield();
    const Playfield& pf = game.pf;
    bool reachedRight = false, reachedBottom = false;
    for (int tick = 1; tick <= 200000; ++tick) {
        Timer2Timer(game);
        if (tick % 60 == 0)
            Timer3Timer(game);
        ASSERT_EQ(pf.Image1.Left % 2, 0);
        ASSERT_GE(pf.Image1.Left, 50);
        ASSERT_LE(pf.Image1.Left, 242);
        ASSERT_GE(pf.Image1.Top, 50);
        ASSERT_LE(pf.Image1.Top, 200);
        reachedRight |= pf.Image1.Left == 242;
        reachedBottom |= pf.Image1.Top == 200;
    }
    EXPECT_TRUE(reachedRight && reachedBottom);
}

// Timer3 is on from the start with a three-second interval, and each of its
// ticks draws one number below 4 and takes it as the heading, wherever the
// skull stands and whether or not its way is free.
TEST(Target, TurnsAtRandomEveryThreeSeconds)
{
    Game game(11);
    const Playfield& pf = game.pf;
    EXPECT_TRUE(pf.Timer3.Enabled());
    EXPECT_EQ(pf.Timer3.Interval(), 3000);
    bool headings[4] = {};
    for (int turn = 0; turn < 40; ++turn) {
        RandomGenerator expected = game.random;
        const std::int32_t heading = expected.Below(4);
        const Sprite skull = pf.Image1;
        Timer3Timer(game);
        EXPECT_EQ(pf.TargetHeading, heading);
        EXPECT_EQ(game.random.State(), expected.State()) << "one number drawn";
        headings[pf.TargetHeading % 4] = true;
        EXPECT_EQ(pf.Image1.Left, skull.Left) << "turning is not stepping";
        EXPECT_EQ(pf.Image1.Top, skull.Top);
    }
    EXPECT_TRUE(headings[0] && headings[1] && headings[2] && headings[3]) << "every heading below 4 comes up";
}

TEST(Flame, DropsFromBelowTheSkullAndStartsFalling)
{
    Playfield pf = StartedPlayfield();
    pf.Image1.Left = 120;
    pf.Image1.Top = 90;
    Timer5Timer(pf);
    EXPECT_EQ(pf.Image2.Left, 145);
    EXPECT_EQ(pf.Image2.Top, 130);
    EXPECT_TRUE(pf.Image2.Visible);
    EXPECT_TRUE(pf.Timer4.Enabled());

    // There is one flame: the next drop takes it back to the skull.
    pf.Image2.Top = 300;
    Timer5Timer(pf);
    EXPECT_EQ(pf.Image2.Top, 130);
}

struct LandingCase {
    std::int32_t bottom;  // the flame's bottom edge after its step, from the paddle's top
    std::int32_t left;    // the flame's left edge, from the paddle's left end
    bool lands;
};

class FlameLanding : public ::testing::TestWithParam<LandingCase> {};

TEST_P(FlameLanding, EndsTheGameOnThePaddle)
{
    const LandingCase& c = GetParam();
    Playfield pf = StartedPlayfield();
    FakePort port;
    pf.Board.Left = 150;
    pf.Image2.Left = pf.Board.Left + c.left;
    pf.Image2.Top = pf.Board.Top + c.bottom - pf.Image2.Height - 5;
    pf.Image2.Visible = true;
    pf.Timer4.SetEnabled(true);
    Timer4Timer(pf, port);
    EXPECT_EQ(pf.Image2.Top + pf.Image2.Height, pf.Board.Top + c.bottom);
    if (c.lands) {
        EXPECT_EQ(port.notices, std::vector<std::string>{"Game Over!"});
        EXPECT_FALSE(pf.Timer4.Enabled());
        CloseNotice(pf, port);
        EXPECT_FALSE(pf.Image2.Visible);
    } else {
        EXPECT_TRUE(port.notices.empty());
        EXPECT_TRUE(pf.Timer4.Enabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Flame, FlameLanding, ::testing::Values(
    LandingCase{0, 40, true}, LandingCase{35, 40, true},  // 20 below the paddle still lands
    LandingCase{-1, 40, false}, LandingCase{36, 40, false},
    LandingCase{10, -33, true}, LandingCase{10, 104, true},
    LandingCase{10, -34, false}, LandingCase{10, 105, false}));

TEST(Flame, CannotStepOverTheLandingZone)
{
    for (std::int32_t start = 0; start < 5; ++start) {
        Playfield pf = StartedPlayfield();
        FakePort port;
        pf.Image2.Left = pf.Board.Left;
        pf.Image2.Top = 150 + start;
        pf.Timer4.SetEnabled(true);
        for (int tick = 0; tick < 100 && pf.Timer4.Enabled(); ++tick)
            Timer4Timer(pf, port);
        EXPECT_EQ(port.notices.size(), 1u) << "start " << start;
    }
}

TEST(Flame, EndsTheGameEvenBeforeALaunchButNeverMindsTheBall)
{
    Playfield pf = StartedPlayfield();
    FakePort port;
    pf.Image2.Left = pf.Ball.Left - 10;  // right over the docked ball
    pf.Image2.Top = pf.Ball.Top - 33;
    pf.Image2.Visible = true;
    pf.Timer4.SetEnabled(true);
    Timer4Timer(pf, port);  // covers the ball; the paddle's top is 7 further down
    EXPECT_TRUE(port.notices.empty());
    Timer4Timer(pf, port);
    EXPECT_EQ(port.notices, std::vector<std::string>{"Game Over!"});
}

TEST(Flame, AMissedFlameFallsOnOutOfSight)
{
    Playfield pf = StartedPlayfield();
    FakePort port;
    pf.Image2.Left = 300;
    pf.Image2.Top = 380;
    pf.Timer4.SetEnabled(true);
    for (int tick = 0; tick < 100; ++tick)
        Timer4Timer(pf, port);
    EXPECT_EQ(pf.Image2.Top, 880);
    EXPECT_TRUE(pf.Timer4.Enabled());
}

// While a message is open the timers go on: a flame dropped then can land and
// open a second message over the first. Once the first is dismissed the flame
// is put away and stays still.
TEST(Flame, LandingWhileAMessageIsOpenOpensASecondOne)
{
    Playfield pf = StartedPlayfield();
    FakePort port;
    pf.Image1.Left = pf.Board.Left;  // the flame drops right above the paddle
    LaunchBall(pf);
    EndGame(pf, port, NoticeRemainder::AfterFall);
    Timer5Timer(pf);
    while (pf.Timer4.Enabled())
        Timer4Timer(pf, port);
    EXPECT_EQ(port.notices, (std::vector<std::string>{"Game Over", "Game Over!"}));
    EXPECT_EQ(pf.OpenNotices.Open(), 2);
    CloseNotice(pf, port);
    CloseNotice(pf, port);
    EXPECT_FALSE(pf.Timer4.Enabled());
    EXPECT_FALSE(pf.Image2.Visible);
    EXPECT_EQ(pf.Panel2.Width, 370);
}

}  // namespace
}  // namespace tamblo
