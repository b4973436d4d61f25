// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "replay_timer.h"

namespace tamblo::window {

// A replay's call back on a single-shot Qt timer, and its clock.
class QtReplayTimer final : public ReplayTimer {
public:
    explicit QtReplayTimer(std::function<void()> due);

    void CallBackIn(std::int64_t ms) override;
    void CancelCallBack() override { timer_.stop(); }
    std::int64_t NowMs() const override { return clock_.elapsed(); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

}  // namespace tamblo::window
