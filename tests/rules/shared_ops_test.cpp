// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

#include "game/client_area.h"
#include "fake_port.h"

namespace tamblo {
namespace {

using testing::FakePort;
using testing::StartedPlayfield;

class RecordingObserver : public TimerObserver {
public:
    void TimerEnabledChanged(const GameTimer& timer) override
    {
        changes.push_back(timer.Number() * (timer.Enabled() ? 1 : -1));
    }
    std::vector<int> changes;
};

TEST(GameTimer, TellsItsObserverOnlyOfRealChanges)
{
    Playfield pf;
    RecordingObserver observer;
    pf.ObserveTimers(&observer);
    pf.Timer1.SetEnabled(false);  // already off
    pf.Timer2.SetEnabled(true);   // already on
    pf.Timer1.SetEnabled(true);
    pf.Timer5.SetEnabled(false);
    EXPECT_EQ(observer.changes, (std::vector<int>{1, -5}));
}

// A copy of the game is a value: it never tells whoever watches the live
// game's timers, or a real timer would start while the game's is off.
TEST(GameTimer, ACopyCarriesNoObserver)
{
    Playfield live;
    RecordingObserver observer;
    live.ObserveTimers(&observer);

    Playfield copy = live;
    copy.Timer1.SetEnabled(true);
    copy.Timer2.SetEnabled(false);
    Playfield assigned;
    assigned = live;
    assigned.Timer4.SetEnabled(true);
    EXPECT_TRUE(observer.changes.empty());
    EXPECT_FALSE(live.Timer1.Enabled());

    // Assigning to the live game keeps its observer, which hears the flags
    // that change.
    live = copy;
    live.Timer5.SetEnabled(false);
    EXPECT_EQ(observer.changes, (std::vector<int>{1, -2, -5}));
}

// The start the window is created with, checked through what it means for
// play rather than member by member: the ball docks 50 pixels into the
// paddle at (58, 355), the bar lies along the bottom edge under the paddle,
// the skull starts inside the box it wanders in, on the even grid of its
// 2-pixel steps and heading right, and in 30 seconds the skull steps 600
// times, turns 10 times and drops 3 flames while neither the ball nor a
// flame is moving.
TEST(Playfield, StartsAsTheWindowIsDefined)
{
    Playfield pf;
    testing::FakePort port;
    EXPECT_EQ(pf.Panel2.Width, 201) << "the bar's width in the window's definition, before FormCreate";
    EXPECT_TRUE(pf.Board.Visible && pf.Ball.Visible && pf.Image1.Visible && pf.Panel2.Visible);
    EXPECT_FALSE(pf.Image2.Visible);
    EXPECT_EQ(pf.BallAngle, 0);
    EXPECT_EQ(pf.BallTicks, 0);
    EXPECT_EQ(pf.BallOriginX, 0);
    EXPECT_EQ(pf.BallOriginY, 0);
    EXPECT_EQ(pf.TargetHeading, 0);

    FormCreate(pf, port);
    EXPECT_EQ(pf.Ball.Left, 58);
    EXPECT_EQ(pf.Ball.Top, 355);
    EXPECT_EQ(pf.Ball.Top + pf.Ball.Height, pf.Board.Top) << "the ball rests on the paddle";
    EXPECT_EQ(pf.Panel2.Left, 0);
    EXPECT_EQ(pf.Panel2.Width, ClientAreaWidth) << "a full bar spans the window";
    EXPECT_EQ(pf.Panel2.Top + pf.Panel2.Height, ClientAreaHeight);
    EXPECT_LE(pf.Board.Top + pf.Board.Height, pf.Panel2.Top) << "the paddle stands above the bar";
    EXPECT_EQ(pf.Board.Width, 105);
    EXPECT_EQ(ClientAreaWidth - pf.Board.Width, 265) << "where the mouse stops the paddle";

    const Sprite& skull = pf.Image1;
    EXPECT_TRUE(50 <= skull.Left && skull.Left <= 242 && skull.Left % 2 == 0) << skull.Left;
    EXPECT_TRUE(50 <= skull.Top && skull.Top <= 200 && skull.Top % 2 == 0) << skull.Top;
    EXPECT_EQ(pf.Image2.Width, 33);
    EXPECT_EQ(pf.Image2.Height, 33);

    std::array<int, Playfield::TimerCount + 1> ticks{};
    for (int ms = 1; ms <= 30000; ++ms)
        for (int n = 1; n <= Playfield::TimerCount; ++n)
            if (pf.TimerAt(n).Enabled() && ms % pf.TimerAt(n).Interval() == 0)
                ++ticks[static_cast<std::size_t>(n)];
    EXPECT_EQ(ticks, (std::array<int, 6>{0, 0, 600, 10, 0, 3}));
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        EXPECT_EQ(pf.TimerAt(n).Number(), n);

    // Once on, the ball takes a 5-pixel step every 20 ms and the flame falls
    // 5 pixels every 50 ms.
    EXPECT_EQ(pf.Timer1.Interval(), 20);
    EXPECT_EQ(pf.Timer4.Interval(), 50);

    Game game;
    game.pf = pf;
    Timer2Timer(game);
    EXPECT_EQ(game.pf.Image1.Left, 60) << "the skull's first step is to the right";
}

TEST(DockBall, RestsTheBallOnThePaddle50PixelsIn)
{
    Playfield pf;
    pf.Board.Left = -30;
    DockBall(pf);
    EXPECT_EQ(pf.Ball.Left, 20);
    EXPECT_EQ(pf.Ball.Top, 355);
}

TEST(LaunchBall, StartsALegAtHeading330FromWhereTheBallStands)
{
    Playfield pf = StartedPlayfield();
    pf.Ball.Left = 140;
    pf.Ball.Top = 395;  // left where it fell: launching does not dock it
    pf.BallTicks = 17;
    LaunchBall(pf);
    EXPECT_TRUE(pf.Timer1.Enabled());
    EXPECT_EQ(pf.BallAngle, 330);
    EXPECT_EQ(pf.BallTicks, 0);
    EXPECT_EQ(pf.BallOriginX, 140);
    EXPECT_EQ(pf.BallOriginY, 395);
}

TEST(LaunchBall, DoesNothingWhileTheBallIsInFlight)
{
    Playfield pf = StartedPlayfield();
    LaunchBall(pf);
    pf.BallAngle = 195;
    pf.BallTicks = 3;
    LaunchBall(pf);
    EXPECT_EQ(pf.BallAngle, 195);
    EXPECT_EQ(pf.BallTicks, 3);
}

TEST(Vurdu, TheThirtySeventhHitWinsAndRefillsTheBar)
{
    Playfield pf = StartedPlayfield();
    FakePort port;
    LaunchBall(pf);
    for (int hit = 1; hit <= 36; ++hit)
        Vurdu(pf, port);
    EXPECT_EQ(pf.Panel2.Width, 10);
    EXPECT_TRUE(port.notices.empty());

    EXPECT_TRUE(Vurdu(pf, port)) << "the win's message waits for the player";
    EXPECT_EQ(port.notices, std::vector<std::string>{"Congratulations. You win!"});
    EXPECT_EQ(pf.Panel2.Width, 0);
    CloseNotice(pf, port);
    EXPECT_EQ(pf.Panel2.Width, 370);
    EXPECT_FALSE(pf.Timer1.Enabled());
}

TEST(Vurdu, OnlyAnExactlyEmptyBarWins)
{
    Playfield pf = StartedPlayfield();
    FakePort port;
    pf.Panel2.Width = 5;  // never happens in play; the test is for exactly 0
    EXPECT_FALSE(Vurdu(pf, port));
    EXPECT_EQ(pf.Panel2.Width, -5);
    EXPECT_TRUE(port.notices.empty());
}

class EndGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf = StartedPlayfield();
        LaunchBall(pf);
        Timer1Timer(pf, port);
        Timer5Timer(pf);  // a flame is falling
        pf.Panel2.Width = 120;
    }
    Playfield pf;
    FakePort port;
};

TEST_F(EndGameTest, StopsBallAndFlameBeforeTheMessageThenRefillsAfterIt)
{
    const Playfield before = pf;
    EXPECT_TRUE(EndGame(pf, port, NoticeRemainder::AfterFall));
    EXPECT_EQ(port.notices, std::vector<std::string>{"Game Over"});
    EXPECT_FALSE(pf.Timer1.Enabled());
    EXPECT_FALSE(pf.Timer4.Enabled());
    EXPECT_EQ(pf.Panel2.Width, 120) << "the bar refills only after the message";
    EXPECT_TRUE(pf.Image2.Visible);
    EXPECT_EQ(pf.OpenNotices.Open(), 1);

    CloseNotice(pf, port);
    EXPECT_EQ(pf.OpenNotices.Open(), 0);
    EXPECT_EQ(pf.Panel2.Width, 370);
    EXPECT_FALSE(pf.Image2.Visible);
    // Everything else stays: the ball where it stopped, the leg, the other timers.
    EXPECT_EQ(pf.Ball.Left, before.Ball.Left);
    EXPECT_EQ(pf.Ball.Top, before.Ball.Top);
    EXPECT_EQ(pf.BallAngle, before.BallAngle);
    EXPECT_EQ(pf.BallTicks, before.BallTicks);
    EXPECT_EQ(pf.Image1.Left, before.Image1.Left);
    EXPECT_TRUE(pf.Timer2.Enabled());
    EXPECT_TRUE(pf.Timer3.Enabled());
    EXPECT_TRUE(pf.Timer5.Enabled());
}

TEST_F(EndGameTest, TellsTheTimerDriverBeforeTheMessageOpens)
{
    RecordingObserver observer;
    pf.ObserveTimers(&observer);
    EndGame(pf, port, NoticeRemainder::AfterFall);
    EXPECT_EQ(port.notices.size(), 1u);
    EXPECT_EQ(observer.changes, (std::vector<int>{-1, -4}));
}

// A flame dropped while the message is open must not go on falling, unseen,
// into the next game.
TEST_F(EndGameTest, AFlameDroppedDuringTheMessageIsPutAwayWithIt)
{
    EndGame(pf, port, NoticeRemainder::AfterFall);
    Timer5Timer(pf);
    CloseNotice(pf, port);
    EXPECT_FALSE(pf.Image2.Visible);
    EXPECT_FALSE(pf.Timer4.Enabled());
}

}  // namespace
}  // namespace tamblo
