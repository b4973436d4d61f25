// SPDX-License-Identifier: MIT
#include "web_loop.h"

#include <algorithm>
#include <cmath>

#include "page.h"

namespace tamblo::window::web {
namespace {

// The longest a catch-up keeps the page busy before it yields.
constexpr double SliceMs = 30;
// How often a catch-up looks at the clock.
constexpr int TicksBetweenLooks = 64;
// A catch-up of this many ticks or more is timed, to tell what a tick costs.
constexpr int TimedTicks = 32;
// With nothing due the loop still runs now and then.
constexpr double IdleWaitMs = 250;

std::int64_t PageMs()
{
    return static_cast<std::int64_t>(std::floor(page::Now()));
}

}  // namespace

void WebLoop::StartTimer(int n, int intervalMs)
{
    timers_.Start(n, intervalMs, inTick_ ? tickDueMs_ : PageMs());
}

void WebLoop::BeginGame()
{
    originMs_ = PageMs();
    takenAtMs_ = originMs_;
    tickDueMs_ = originMs_;
    inTick_ = true;
}

void WebLoop::StopAllTimers()
{
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        timers_.Stop(n);
    replayDueMs_.reset();
}

double WebLoop::Step()
{
    const bool caughtUp = FireDueTimers();
    FireReplayIfDue();
    client_->Pump();
    return caughtUp ? MsToNextDue() : 0;
}

// Every tick due by now, in order, for at most a slice of the page's time;
// false when some are left for the next step.
bool WebLoop::FireDueTimers()
{
    const double start = page::Now();
    const std::int64_t now = static_cast<std::int64_t>(std::floor(start));
    takenAtMs_ = now;
    int fired = 0;
    for (int n = timers_.NextDue(now); n != 0; n = timers_.NextDue(now)) {
        if (fired > 0 && fired % TicksBetweenLooks == 0 && page::Now() - start > SliceMs) {
            takenAtMs_ = *timers_.Earliest() - 1;  // every tick before the next one is taken
            return false;
        }
        tickDueMs_ = timers_.Take(n);
        inTick_ = true;
        client_->Tick(n);
        inTick_ = false;
        ++fired;
    }
    if (fired >= TimedTicks)
        ReportCost(fired, page::Now() - start);
    return true;
}

// Every call back due by now, for at most a slice of the page's time: a
// replay behind its recording (or played faster) catches up.
void WebLoop::FireReplayIfDue()
{
    const double start = page::Now();
    while (replayDueMs_ && page::Now() >= *replayDueMs_ && page::Now() - start < SliceMs) {
        replayDueMs_.reset();
        client_->ReplayDue();
    }
}

double WebLoop::MsToNextDue() const
{
    std::optional<double> next = replayDueMs_;
    if (const auto due = timers_.Earliest())
        next = std::min(next.value_or(static_cast<double>(*due)), static_cast<double>(*due));
    if (!next)
        return IdleWaitMs;
    return std::clamp(*next - page::Now(), 0.0, IdleWaitMs);
}

// The page's clock is coarse (a tenth of a millisecond in some browsers), so
// only a catch-up of many ticks tells the cost of one.
void WebLoop::ReportCost(int ticks, double elapsedMs)
{
    page::PublishTickCost(elapsedMs * 1000 / ticks, ticks);
}

void WebLoop::CallBackIn(std::int64_t ms)
{
    replayDueMs_ = page::Now() + static_cast<double>(ms) / replaySpeed_;
}

std::int64_t WebLoop::NowMs() const
{
    return static_cast<std::int64_t>(std::floor(page::Now() * replaySpeed_));
}

}  // namespace tamblo::window::web
