// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo::window {

// The window's clock as a recording reads it: the moment of the event being
// delivered (a tick's moment on the game's clock, not when the port got round
// to it), or, between events, now. Milliseconds on the port's clock; they
// never go back.
class EventClock {
public:
    virtual std::int64_t EventMs() const = 0;

protected:
    ~EventClock() = default;
};

}  // namespace tamblo::window
