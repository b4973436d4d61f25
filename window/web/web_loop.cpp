// SPDX-License-Identifier: MIT
#include "web/web_loop.h"

#include <algorithm>
#include <cmath>

#include "web/page.h"

namespace tamblo::window::web {
namespace {

// A catch-up of this many ticks or more is timed, to tell what a tick costs.
constexpr int TimedTicks = 32;
// With nothing due the loop still runs now and then.
constexpr double IdleWaitMs = 250;

}  // namespace

std::int64_t WebLoop::NowMs()
{
    return static_cast<std::int64_t>(std::floor(page::Now()));
}

double WebLoop::Step()
{
    const double start = page::Now();
    const std::int64_t now = static_cast<std::int64_t>(std::floor(start));
    if (client_ && alarmAt_ && *alarmAt_ <= now) {
        alarmAt_.reset();
        const int fired = client_->AlarmRang(now);
        if (fired >= TimedTicks)
            ReportCost(fired, page::Now() - start);
    }
    if (client_)
        client_->Pump();
    return MsToAlarm();
}

double WebLoop::MsToAlarm() const
{
    if (!alarmAt_)
        return IdleWaitMs;
    return std::clamp(static_cast<double>(*alarmAt_) - page::Now(), 0.0, IdleWaitMs);
}

// The page's clock is coarse (a tenth of a millisecond in some browsers), so
// only a catch-up of many ticks tells the cost of one.
void WebLoop::ReportCost(int ticks, double elapsedMs)
{
    page::PublishTickCost(elapsedMs * 1000 / ticks, ticks);
}

}  // namespace tamblo::window::web
