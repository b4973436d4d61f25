// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fake_port.h"

namespace tamblo {
namespace {

using testing::FakePort;

// Calls the game's key and mouse handlers directly and checks where they leave the paddle and the
// ball. SetUp runs FormCreate on a new Playfield for each test, so a test starts with the paddle
// at 8 and the ball docked on it. The ball flies only when a test calls Timer1Timer itself, and
// FakePort records what is asked of the window.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override { FormCreate(pf, port); }

    void Press(std::uint16_t key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            FormKeyDown(pf, key);
    }

    Playfield pf;
    FakePort port;
};

TEST_F(ControlsTest, CreationHidesThePointerFillsTheBarAndDocksTheBall)
{
    EXPECT_EQ(port.calls, (std::vector<std::string>{"HideCursor"}));
    EXPECT_EQ(pf.Panel2.Width, 370);
    // Docked means 50 in from the paddle's left end (8 + 50) and resting on its top (362 less the
    // ball's height of 7).
    EXPECT_EQ(pf.Ball.Left, 58);
    EXPECT_EQ(pf.Ball.Top, 355);
    EXPECT_FALSE(pf.Timer1.Enabled());
}

struct KeyCase {
    const char* name;
    std::uint16_t key;
    int presses;
    std::int32_t boardLeft;  // from the start place, 8
};

class ArrowKeys : public ControlsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ArrowKeys, MoveThePaddleInStepsOfTenTestingBeforeTheyMove)
{
    const KeyCase& c = GetParam();
    Press(c.key, c.presses);
    EXPECT_EQ(pf.Board.Left, c.boardLeft) << c.name;
    EXPECT_EQ(pf.Board.Top, 362);
    EXPECT_EQ(pf.Ball.Left, pf.Board.Left + 50) << "the docked ball rides along";
}

// Of the 40 right presses only 26 move the paddle: at 258 its right end is 363, short of 370, so
// it steps once more to 268 and stays. Going left, 8 is still above 0, so the first press
// overshoots to -2.
INSTANTIATE_TEST_SUITE_P(Keys, ArrowKeys, ::testing::Values(
    KeyCase{"right once", 39, 1, 18},
    KeyCase{"right to the end", 39, 40, 268},  // 3 pixels past the right edge
    KeyCase{"left once", 37, 1, -2},
    KeyCase{"left past the edge", 37, 5, -2},
    KeyCase{"up arrow", 38, 3, 8}, KeyCase{"down arrow", 40, 3, 8},
    KeyCase{"no key", 0, 1, 8}, KeyCase{"highest code", 65535, 1, 8}));

TEST_F(ControlsTest, EnterLaunchesOnceAndThePaddleMovesAloneInFlight)
{
    Press(KeyEnter, 2);
    EXPECT_TRUE(pf.Timer1.Enabled());
    EXPECT_EQ(pf.BallAngle, 330);
    Timer1Timer(pf, port);
    Timer1Timer(pf, port);
    // A new leg starts with BallTicks at 0, so a count still at 2 shows that this press did not
    // relaunch the ball.
    Press(KeyEnter);
    EXPECT_EQ(pf.BallTicks, 2) << "a second Enter in flight does nothing";

    const Sprite ball = pf.Ball;
    Press(KeyRight);
    FormMouseMove(pf, 200, 10);
    EXPECT_EQ(pf.Board.Left, 200);
    EXPECT_EQ(pf.Ball.Left, ball.Left);
    EXPECT_EQ(pf.Ball.Top, ball.Top);
}

TEST_F(ControlsTest, AnyMouseButtonLaunches)
{
    FormMouseDown(pf);
    EXPECT_TRUE(pf.Timer1.Enabled());
    EXPECT_EQ(pf.BallOriginX, 58);
    EXPECT_EQ(pf.BallOriginY, 355);
}

TEST_F(ControlsTest, TheMouseSetsThePaddleStoppingOnlyAtTheRightEdge)
{
    // 265 is the client width of 370 less the paddle's 105; a negative x is taken as it is.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {100, 100}, {0, 0}, {264, 264}, {265, 265}, {300, 265}, {32767, 265}, {-40, -40}};
    for (const auto& [x, left] : cases) {
        FormMouseMove(pf, x, 123);
        EXPECT_EQ(pf.Board.Left, left) << "x " << x;
        EXPECT_EQ(pf.Ball.Left, left + 50);
        EXPECT_EQ(pf.Ball.Top, 355);
    }
}

struct MouseThenKeyCase {
    const char* name;
    std::int32_t mouseX;
    std::uint16_t key;
    std::int32_t afterOne, afterTwo;  // Board.Left after one and two presses
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MouseThenKeyCase.
void PrintTo(const MouseThenKeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class MouseThenKeys : public ControlsTest, public ::testing::WithParamInterface<MouseThenKeyCase> {};

// The key steps start from wherever the mouse left the paddle, and each one
// tests before it moves: a paddle whose right end is exactly at the client
// width (370) goes no further, one a pixel short still takes a whole step.
TEST_P(MouseThenKeys, KeyStepsStartFromWhereTheMouseLeftThePaddle)
{
    const MouseThenKeyCase& c = GetParam();
    FormMouseMove(pf, c.mouseX, 0);
    Press(c.key);
    EXPECT_EQ(pf.Board.Left, c.afterOne) << c.name;
    Press(c.key);
    EXPECT_EQ(pf.Board.Left, c.afterTwo) << c.name;
    EXPECT_EQ(pf.Ball.Left, pf.Board.Left + 50) << c.name;
}

// From 254 the first step puts the right end at 264 + 105 = 369, so the second press still moves,
// to 274.
INSTANTIATE_TEST_SUITE_P(Keys, MouseThenKeys, ::testing::Values(
    MouseThenKeyCase{"right from 263: past the edge", 263, KeyRight, 273, 273},
    MouseThenKeyCase{"right from 255: the right end reaches 370 and stops", 255, KeyRight, 265, 265},
    MouseThenKeyCase{"right from 254: one pixel short, one more step", 254, KeyRight, 264, 274},
    MouseThenKeyCase{"left from 10: the left end reaches 0 and stops", 10, KeyLeft, 0, 0},
    MouseThenKeyCase{"left from 11: one pixel in, one more step", 11, KeyLeft, 1, -9}));

TEST_F(ControlsTest, AfterAGameTheBallWaitsUntilThePaddleIsTouched)
{
    LaunchBall(pf);
    pf.Ball.Left = 150;
    pf.Ball.Top = 395;
    // Stops Timer1 at once, though its message stays open for the rest of the test; with the ball
    // out of flight, an arrow key can dock it again.
    EndGame(pf, port, NoticeRemainder::AfterFall);
    FormKeyDown(pf, 38);
    EXPECT_EQ(pf.Ball.Top, 395) << "other keys leave it where it fell";

    pf.Board.Left = -2;  // the left arrow cannot move the paddle, yet docks the ball
    Press(KeyLeft);
    EXPECT_EQ(pf.Board.Left, -2);
    EXPECT_EQ(pf.Ball.Left, 48);
    EXPECT_EQ(pf.Ball.Top, 355);
}

}  // namespace
}  // namespace tamblo
