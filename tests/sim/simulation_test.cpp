// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "bytes/byte_sink.h"
#include "sim/simulation.h"
#include "bytes/string_sink.h"

namespace tamblo::sim {
namespace {

// The times at which `handler` ran, from the simulation's printout.
std::vector<long long> TimesOf(const std::string& out, const std::string& handler)
{
    std::vector<long long> times;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        long long time = 0;
        std::string what;
        fields >> time >> what;
        if (what == handler)
            times.push_back(time);
    }
    return times;
}

// The skull turns every three seconds from the start, ball or no ball, and
// drops a flame every ten.
TEST(Simulation, TheSkullTurnsEveryThreeSecondsAndDropsAFlameEveryTen)
{
    recording::StringSink out;
    Simulation sim(1, out);
    sim.Start();
    sim.Wait(12000);
    EXPECT_EQ(TimesOf(out.Text(), "Timer3Timer"), (std::vector<long long>{3000, 6000, 9000, 12000}));
    EXPECT_EQ(TimesOf(out.Text(), "Timer5Timer"), (std::vector<long long>{10000}));
    EXPECT_EQ(TimesOf(out.Text(), "Timer2Timer").size(), 240u);
}

// Reads the simulation's printout as it comes, without keeping it: how deep
// messages nest, and the games that ended under the deepest without a
// message of their own (a flame landing turns Timer4 off). Once `failAt`
// messages are open, writing fails, as on a full disk.
class NoticeWatch final : public recording::ByteSink {
public:
    int depth = 0;
    int deepest = 0;
    int endingsAtTheLimit = 0;
    int endingsWithFullBar = 0;
    int failAt = -1;

    // Counts afresh, and takes writes again.
    void Reset()
    {
        depth = deepest = endingsAtTheLimit = endingsWithFullBar = 0;
        failAt = -1;
        line_.clear();
        Clear();
    }

protected:
    bool Put(const char* text, std::size_t count) override
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (text[i] != '\n') {
                line_ += text[i];
                continue;
            }
            Line(line_);
            line_.clear();
            if (depth == failAt)
                return false;  // short of `count`: the sink fails
        }
        return true;
    }

private:
    void Line(std::string_view line)
    {
        if (line.find(" notice ") != std::string_view::npos) {
            deepest = std::max(deepest, ++depth);
        } else if (line.find(" dismiss ") != std::string_view::npos) {
            --depth;
        } else if (depth == MaxOpenNotices && line.find(" Timer4Timer ") != std::string_view::npos
                   && line[line.size() - 2] == '0') {  // timers=NNN0N: Timer4 is off
            ++endingsAtTheLimit;
            if (line.find(",0 bar=370 ") != std::string_view::npos)  // the flame put away, the bar full
                ++endingsWithFullBar;
        }
    }

    std::string line_;
};

// Messages held open for a day while flames keep landing on the paddle: the
// game opens them up to its limit and no further, and goes on ending games
// under the deepest one, each with the bar refilled and the flame put away.
TEST(Simulation, MessagesHeldForADayNestNoDeeperThanTheLimit)
{
    NoticeWatch watch;
    Simulation sim(1, watch);
    sim.Start();
    sim.SetNoticeDuration(24 * 3600 * 1000);
    sim.Move(40, 0);  // where the flames keep landing, the first at 21200 ms
    sim.Wait(60 * 1000);
    EXPECT_EQ(watch.deepest, MaxOpenNotices);
    EXPECT_GT(watch.endingsAtTheLimit, 100);
    EXPECT_EQ(watch.endingsWithFullBar, watch.endingsAtTheLimit);
    EXPECT_EQ(watch.depth, 0);
    EXPECT_EQ(sim.OpenNotices(), 0);
    EXPECT_GT(sim.Now(), 24 * 3600 * 1000);
}

// An error (here the output failing) that ends a run leaves the game as it
// stood, its messages open: they are part of its state, and a run that goes
// on from there closes them in their time and opens more up to the limit.
TEST(Simulation, AnErrorLeavesTheOpenMessagesOpenAndTheGameGoesOnFromThere)
{
    NoticeWatch watch;
    watch.failAt = 50;
    Simulation sim(1, watch);
    sim.Start();
    sim.SetNoticeDuration(2 * 3600 * 1000);
    sim.Move(40, 0);  // where the flames keep landing
    EXPECT_THROW(sim.Wait(60 * 1000), OutputError);
    EXPECT_EQ(watch.deepest, 50);
    EXPECT_EQ(sim.OpenNotices(), 49) << "the message whose line failed did not open";

    watch.Reset();  // and a good sink again
    watch.depth = 49;
    sim.Wait(60 * 1000);
    EXPECT_EQ(watch.deepest, MaxOpenNotices);
    EXPECT_EQ(watch.depth, 0);
    EXPECT_EQ(sim.OpenNotices(), 0);
}

}  // namespace
}  // namespace tamblo::sim
