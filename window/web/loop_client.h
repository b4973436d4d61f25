// SPDX-License-Identifier: MIT
#pragma once

namespace tamblo::window::web {

// What the loop drives: the game's window on the page.
class LoopClient {
public:
    // Timer n fell due.
    virtual void Tick(int n) = 0;
    // The replay asked to be called back now.
    virtual void ReplayDue() = 0;
    // Takes what the player did since the last call, then draws what changed.
    virtual void Pump() = 0;

protected:
    ~LoopClient() = default;
};

}  // namespace tamblo::window::web
