// SPDX-License-Identifier: MIT
#include "qt_replay_timer.h"

#include <algorithm>

namespace tamblo::window {

// Runs `due` once for each wait that CallBackIn starts and that is not cancelled or restarted
// first; the clock counts from construction.
QtReplayTimer::QtReplayTimer(std::function<void()> due)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(due));
    clock_.start();
}

void QtReplayTimer::CallBackIn(std::int64_t ms)
{
    // A negative wait becomes 0, and the upper limit keeps the cast to int from overflowing.
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT32_MAX)));
}

}  // namespace tamblo::window
