// SPDX-License-Identifier: MIT
// Messages left open: each ending under an open message opens another over
// it, up to MaxOpenNotices, and past that ends the game without one. Each
// message holds what remains of the handler that opened it, as a value.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_port.h"
#include "format/playfield_check.h"

namespace tamblo {
namespace {

using testing::FakePort;
using testing::StartedPlayfield;

class TimerChanges final : public TimerObserver {
public:
    void TimerEnabledChanged(const GameTimer& timer) override
    {
        changes.push_back(timer.Number() * (timer.Enabled() ? 1 : -1));
    }
    std::vector<int> changes;
};

// A port whose window refuses the message, as a replay that expected
// another one does.
class RefusingPort final : public FakePort {
public:
    void ShowNotice(std::string_view) override { throw std::runtime_error("not this message"); }
};

// A game lost under `open` messages: below the limit it opens one more;
// at the limit it opens none, but stops the ball and the flame (telling the
// timers' driver), refills the bar and puts the flame away all the same.
TEST(EndGame, PastTheLimitEndsTheGameWithoutAMessage)
{
    for (const int open : {0, 1, MaxOpenNotices - 1, MaxOpenNotices}) {
        const bool opensOne = open < MaxOpenNotices;
        Playfield pf = StartedPlayfield();
        FakePort port;
        for (int i = 0; i < open; ++i)
            EndGame(pf, port, NoticeRemainder::AfterLanding);
        ASSERT_EQ(pf.OpenNotices.Open(), open);
        LaunchBall(pf);
        Timer5Timer(pf);  // a flame is falling
        pf.Panel2.Width = 120;
        TimerChanges observer;
        pf.ObserveTimers(&observer);
        EXPECT_EQ(EndGame(pf, port, NoticeRemainder::AfterFall), opensOne) << open << " open";
        pf.ObserveTimers(nullptr);
        EXPECT_EQ(port.notices.size(), static_cast<std::size_t>(open + (opensOne ? 1 : 0))) << open << " open";
        EXPECT_EQ(observer.changes, (std::vector<int>{-1, -4})) << open << " open";
        EXPECT_EQ(pf.Panel2.Width, opensOne ? 120 : FullStrength) << open << " open";
        EXPECT_EQ(pf.Image2.Visible, opensOne) << open << " open";
        EXPECT_TRUE(pf.Timer2.Enabled() && pf.Timer3.Enabled() && pf.Timer5.Enabled()) << open << " open";
        while (pf.OpenNotices.Open() > 0)
            CloseNotice(pf, port);
        EXPECT_EQ(pf.Panel2.Width, FullStrength) << open << " open";
        EXPECT_FALSE(pf.Image2.Visible) << open << " open";
    }
}

// A window may close a message as it opens it (a player's answer already
// waiting): the message is the game's before the window is asked, so its
// closing finds it and finishes the game's end.
class ClosingPort final : public FakePort {
public:
    explicit ClosingPort(Playfield& pf) : pf_(pf) {}
    void ShowNotice(std::string_view text) override
    {
        FakePort::ShowNotice(text);
        EXPECT_EQ(pf_.OpenNotices.Open(), 1);
        CloseNotice(pf_, *this);
    }

private:
    Playfield& pf_;
};

TEST(EndGame, AMessageClosedAsItOpensFinishesTheGame)
{
    Playfield pf = StartedPlayfield();
    ClosingPort port(pf);
    pf.Panel2.Width = 120;
    EndGame(pf, port, NoticeRemainder::AfterFall);
    EXPECT_EQ(pf.OpenNotices.Open(), 0);
    EXPECT_EQ(pf.Panel2.Width, FullStrength);
}

// A message the window refuses is not counted open: nothing waits for it.
TEST(EndGame, AMessageTheWindowRefusesIsNotCountedOpen)
{
    Playfield pf = StartedPlayfield();
    RefusingPort port;
    EXPECT_THROW(EndGame(pf, port, NoticeRemainder::AfterLanding), std::runtime_error);
    EXPECT_EQ(pf.OpenNotices.Open(), 0);
}

// Which message a handler opens, and what its closing does after EndGame's
// own last steps: only the winning hit has more of its tick to run, the fall
// test, which may end the game again.
TEST(CloseNotice, RunsWhatRemainsOfTheHandlerThatOpenedIt)
{
    struct Case {
        const char* name;
        NoticeRemainder remainder;
        std::int32_t ballTop;
        std::vector<std::string> notices;  // once the first has closed
    };
    const Case cases[] = {
        {"a win, the ball inside", NoticeRemainder::AfterHit, 100, {WinText}},
        {"a win, the ball below the window", NoticeRemainder::AfterHit, 393, {WinText, BallLostText}},
        {"a win, the ball's top at the bottom edge", NoticeRemainder::AfterHit, 392, {WinText}},
        {"a fall", NoticeRemainder::AfterFall, 393, {BallLostText}},
        {"a landing", NoticeRemainder::AfterLanding, 393, {FlameText}},
    };
    for (const Case& c : cases) {
        Playfield pf = StartedPlayfield();
        FakePort port;
        pf.Ball.Top = c.ballTop;
        EndGame(pf, port, c.remainder);
        CloseNotice(pf, port);
        EXPECT_EQ(port.notices, c.notices) << c.name;
        EXPECT_EQ(pf.OpenNotices.Open(), static_cast<int>(c.notices.size()) - 1) << c.name;
        EXPECT_EQ(pf.Panel2.Width, FullStrength) << c.name;
    }
}

// The open messages are part of the game's value: a copy taken under two of
// them closes them the same way, and ends where the game itself ends.
TEST(Playfield, ACopyHoldsTheOpenMessagesAndGoesOnTheSameWay)
{
    Playfield pf = StartedPlayfield();
    FakePort port;
    LaunchBall(pf);
    pf.Ball.Top = 393;
    pf.Panel2.Width = StrengthPerHit;
    Vurdu(pf, port);  // the win waits; then the fall test of its tick
    pf.Image1.Left = pf.Board.Left;
    Timer5Timer(pf);
    while (pf.OpenNotices.Open() < 2)
        Timer4Timer(pf, port);  // the flame lands: a second message

    Playfield copy = pf;
    EXPECT_EQ(copy.OpenNotices, pf.OpenNotices);
    FakePort other;
    for (Playfield* game : {&pf, &copy}) {
        FakePort& closer = game == &pf ? port : other;
        CloseNotice(*game, closer);  // the landing's
        CloseNotice(*game, closer);  // the win's: the ball has fallen, a third opens
        EXPECT_EQ(game->OpenNotices.Open(), 1);
        CloseNotice(*game, closer);
    }
    EXPECT_EQ(other.notices, (std::vector<std::string>{BallLostText}));
    EXPECT_EQ(recording::PlayfieldCheck(copy), recording::PlayfieldCheck(pf));
    EXPECT_EQ(copy.OpenNotices, pf.OpenNotices);
}

}  // namespace
}  // namespace tamblo
