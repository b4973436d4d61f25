// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

#include "replay_timer.h"

namespace tamblo::window {

// The replay's clock and its one alarm, on the game window's message queue:
// a SetTimer timer for later, a posted message for "at once". A cancelled
// alarm whose message is already queued is told apart by its generation.
class ReplayAlarm final : public ReplayTimer {
public:
    explicit ReplayAlarm(HWND window) : window_(window) {}

    // What the alarm calls.
    void OnAlarm(std::function<void()> alarm) { alarm_ = std::move(alarm); }

    // Runs the alarm when the message is the alarm's own; false for any other.
    bool Handle(UINT message, WPARAM wParam);

    // ReplayTimer
    void CallBackIn(std::int64_t ms) override;
    void CancelCallBack() override;
    std::int64_t NowMs() const override;

private:
    void Ring();

    HWND window_;
    std::function<void()> alarm_;
    unsigned generation_ = 0;  // a posted alarm of an older generation is cancelled
};

}  // namespace tamblo::window
