// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "simulation.h"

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
    std::ostringstream out;
    Simulation sim(1, out);
    sim.Start();
    sim.Wait(12000);
    EXPECT_EQ(TimesOf(out.str(), "Timer3Timer"), (std::vector<long long>{3000, 6000, 9000, 12000}));
    EXPECT_EQ(TimesOf(out.str(), "Timer5Timer"), (std::vector<long long>{10000}));
    EXPECT_EQ(TimesOf(out.str(), "Timer2Timer").size(), 240u);
}

// Messages nested past the limit stop the run with an error that passes
// through every open message; each of them is closed on the way out, so a
// message opened afterwards is a first one again.
TEST(Simulation, AnErrorThroughOpenMessagesLeavesNoneCountedOpen)
{
    std::ostringstream out;
    Simulation sim(1, out);
    sim.Start();
    sim.SetNoticeDuration(2000000000);
    sim.Move(40, 0);  // where the flames keep landing
    EXPECT_THROW(sim.Wait(2000000000), SimulationError);
    EXPECT_EQ(sim.OpenNotices(), 0);

    sim.SetNoticeDuration(0);
    out.str("");
    EXPECT_NO_THROW(sim.ShowNotice("Game Over"));
    EXPECT_EQ(sim.OpenNotices(), 0);
    EXPECT_NE(out.str().find("notice Game Over\n"), std::string::npos);
}

}  // namespace
}  // namespace tamblo::sim
