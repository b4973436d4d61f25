// SPDX-License-Identifier: MIT
// Messages left open: each ending under an open message opens another over
// it, up to MaxOpenNotices, and past that ends the game without one.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "fake_port.h"

namespace tamblo {
namespace {

using testing::FakePort;
using testing::StartedPlayfield;

// Ends the game again from inside each message it opens until `depth` are
// open, as flames landing on a paddle left alone do while the first message
// waits for the player; there, inside the innermost, `innermost` runs once.
class NestingPort final : public FakePort {
public:
    NestingPort(Playfield& pf, int depth) : pf_(pf), depth_(depth) {}

    void ShowNotice(std::string_view text) override
    {
        FakePort::ShowNotice(text);
        if (pf_.OpenNotices.Open() < depth_) {
            EndGame(pf_, *this, FlameText);
        } else if (innermost) {
            auto hook = std::move(innermost);
            innermost = nullptr;
            hook();
        }
    }

    std::function<void()> innermost;

private:
    Playfield& pf_;
    int depth_;
};

class TimerChanges final : public TimerObserver {
public:
    void TimerEnabledChanged(const GameTimer& timer) override
    {
        changes.push_back(timer.Number() * (timer.Enabled() ? 1 : -1));
    }
    std::vector<int> changes;
};

// A game lost under `open` messages: below the limit it opens one more;
// at the limit it opens none, but stops the ball and the flame (telling the
// timers' driver), refills the bar and puts the flame away all the same.
TEST(EndGame, PastTheLimitEndsTheGameWithoutAMessage)
{
    for (const int open : {0, 1, MaxOpenNotices - 1, MaxOpenNotices}) {
        const bool opensOne = open < MaxOpenNotices;
        Playfield pf = StartedPlayfield();
        NestingPort port(pf, open);
        bool ended = false;
        const auto endAgain = [&] {
            ASSERT_EQ(pf.OpenNotices.Open(), open);
            LaunchBall(pf);
            Timer5Timer(pf);  // a flame is falling
            pf.Panel2.Width = 120;
            TimerChanges observer;
            pf.ObserveTimers(&observer);
            const std::size_t before = port.notices.size();
            EndGame(pf, port, BallLostText);
            pf.ObserveTimers(nullptr);
            EXPECT_EQ(port.notices.size() - before, opensOne ? 1u : 0u) << open << " open";
            EXPECT_EQ(observer.changes, (std::vector<int>{-1, -4})) << open << " open";
            EXPECT_EQ(pf.Panel2.Width, FullStrength) << open << " open";
            EXPECT_FALSE(pf.Image2.Visible) << open << " open";
            EXPECT_TRUE(pf.Timer2.Enabled() && pf.Timer3.Enabled() && pf.Timer5.Enabled()) << open << " open";
            ended = true;
        };
        if (open == 0) {
            endAgain();
        } else {
            port.innermost = endAgain;
            EndGame(pf, port, FlameText);
        }
        EXPECT_TRUE(ended) << open << " open";
        EXPECT_EQ(port.notices.size(), static_cast<std::size_t>(open + (opensOne ? 1 : 0))) << open << " open";
        EXPECT_EQ(pf.OpenNotices.Open(), 0) << open << " open";
    }
}

// A replay stopped by a bad line throws through every open message: none
// stays counted, and a limit's worth opens again afterwards.
TEST(EndGame, AnExceptionThroughTheMessagesLeavesNoneCountedOpen)
{
    Playfield pf = StartedPlayfield();
    NestingPort port(pf, 5);
    port.innermost = [] { throw std::runtime_error("the replay stopped"); };
    EXPECT_THROW(EndGame(pf, port, FlameText), std::runtime_error);
    EXPECT_EQ(port.notices.size(), 5u);
    EXPECT_EQ(pf.OpenNotices.Open(), 0);

    NestingPort again(pf, MaxOpenNotices + 10);
    EndGame(pf, again, FlameText);
    EXPECT_EQ(again.notices.size(), static_cast<std::size_t>(MaxOpenNotices));
    EXPECT_EQ(pf.OpenNotices.Open(), 0);
}

// The count is of endings waiting on the live game: a copy taken under open
// messages has none open, so its own ending shows a message; assigning to
// the live game keeps the live count, which its open messages bring back to
// nought as they close.
TEST(Playfield, ACopyHasNoMessagesOpen)
{
    Playfield pf = StartedPlayfield();
    NestingPort port(pf, 3);
    port.innermost = [&] {
        Playfield copy = pf;
        EXPECT_EQ(copy.OpenNotices.Open(), 0);
        FakePort other;
        EndGame(copy, other, BallLostText);
        EXPECT_EQ(other.notices.size(), 1u);

        Playfield assigned;
        assigned = pf;
        EXPECT_EQ(assigned.OpenNotices.Open(), 0);
        pf = copy;
        EXPECT_EQ(pf.OpenNotices.Open(), 3);
    };
    EndGame(pf, port, FlameText);
    EXPECT_EQ(pf.OpenNotices.Open(), 0);
}

}  // namespace
}  // namespace tamblo
