// SPDX-License-Identifier: MIT
#include "game/timer_clock.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tamblo {
namespace {

// Takes every tick due by `now`, in order: (timer, due time) pairs.
std::vector<std::pair<int, std::int64_t>> TakeAll(TimerClock& clock, std::int64_t now)
{
    std::vector<std::pair<int, std::int64_t>> taken;
    // Taking a tick moves its timer on to the next due time, so the clock is asked again after
    // each one; 0 is no timer's number and ends the loop.
    for (int n = clock.NextDue(now); n != 0; n = clock.NextDue(now))
        taken.emplace_back(n, clock.Take(n));
    return taken;
}

TEST(TimerClock, NothingIsDueBeforeAFullInterval)
{
    TimerClock clock;
    clock.Start(2, 50, 100);
    // Started at 100 with an interval of 50, the timer first falls due at 150, and a time equal to
    // the due time already counts.
    EXPECT_EQ(clock.NextDue(149), 0);
    EXPECT_EQ(clock.NextDue(150), 2);
    EXPECT_EQ(clock.Earliest(), 150);
}

TEST(TimerClock, ALateWakeTakesEveryTickInOrderLowerNumberFirstOnATie)
{
    TimerClock clock;
    clock.Start(1, 20, 0);
    clock.Start(2, 50, 0);
    // Timer 2 at 50 between timer 1 at 40 and 60; at 100 both, timer 1 first.
    const std::vector<std::pair<int, std::int64_t>> expected{
        {1, 20}, {1, 40}, {2, 50}, {1, 60}, {1, 80}, {1, 100}, {2, 100}};
    EXPECT_EQ(TakeAll(clock, 100), expected);
}

TEST(TimerClock, TicksKeepTheirDueTimesHoweverLateTheyAreTaken)
{
    TimerClock clock;
    clock.Start(3, 3000, 7);
    EXPECT_EQ(TakeAll(clock, 9100), (std::vector<std::pair<int, std::int64_t>>{{3, 3007}, {3, 6007}, {3, 9007}}));
    // The next due time follows from the last one, not from when it was taken: 9007 + 3000, not
    // 9100 + 3000.
    EXPECT_EQ(clock.Earliest(), 12007);
}

TEST(TimerClock, AStoppedTimerIsNeverDue)
{
    TimerClock clock;
    clock.Start(4, 50, 0);
    clock.Stop(4);
    EXPECT_FALSE(clock.IsOn(4));
    EXPECT_EQ(clock.NextDue(1000), 0);
    EXPECT_FALSE(clock.Earliest().has_value());
}

TEST(TimerClock, RestartingCountsAFullIntervalFromTheRestart)
{
    TimerClock clock;
    clock.Start(1, 20, 0);
    clock.Start(1, 20, 35);
    // The second start discards the tick due at 20, which would otherwise show up here; the new
    // one is due at 35 + 20 = 55.
    EXPECT_EQ(clock.NextDue(54), 0);
    EXPECT_EQ(clock.NextDue(55), 1);
}

}  // namespace
}  // namespace tamblo
