// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo::window {

// What a replay needs of its clock (the window's, WindowClock, on the port's
// one alarm): one call back at a time, and the time.
class ReplayTimer {
public:
    // Calls the replay back once, `ms` from now (0: as soon as the event loop
    // runs again), in place of any call back still pending.
    virtual void CallBackIn(std::int64_t ms) = 0;
    virtual void CancelCallBack() = 0;
    // Milliseconds on a clock that never goes back.
    virtual std::int64_t NowMs() const = 0;

protected:
    ~ReplayTimer() = default;
};

}  // namespace tamblo::window
