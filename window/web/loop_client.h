// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo::window::web {

// What the loop drives: the game's window on the page.
class LoopClient {
public:
    // The game's alarm rang, `nowMs` on the page's clock: how many ticks it
    // fired.
    virtual int AlarmRang(std::int64_t nowMs) = 0;
    // Takes what the player did since the last call, then draws what changed.
    virtual void Pump() = 0;

protected:
    ~LoopClient() = default;
};

}  // namespace tamblo::window::web
