// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "web/loop_client.h"

namespace tamblo::window::web {

// The game's event loop on a web page, where nothing calls the game back but
// the page's script: it holds the one alarm the game's clock sets, and each
// Step rings it if due, lets the client take the player's input and draw,
// and says when the page is to call again. A message box is only drawn: the
// loop goes on under it.
//
// The game's clock catches up on the page (LateTicks::CatchUp): a step taken
// late (a busy or a hidden page) fires every tick that fell due meanwhile,
// each at its own due time, as the simulator would. A long catch-up returns
// to the page every few milliseconds and goes on at the next step, so the
// page never freezes.
class WebLoop final {
public:
    // A replay's clock runs `replaySpeed` times as fast as the page's.
    explicit WebLoop(double replaySpeed = 1) : replaySpeed_(replaySpeed) {}

    void SetClient(LoopClient* client) { client_ = client; }
    double ReplaySpeed() const { return replaySpeed_; }

    // The page's clock in whole milliseconds.
    static std::int64_t NowMs();
    void SetAlarm(std::int64_t atMs) { alarmAt_ = atMs; }
    void CancelAlarm() { alarmAt_.reset(); }

    // One turn of the loop; the milliseconds until the page is to call again
    // (0: as soon as the page has had its own turn, a catch-up being left
    // half done).
    double Step();

private:
    double MsToAlarm() const;
    static void ReportCost(int ticks, double elapsedMs);

    LoopClient* client_ = nullptr;
    double replaySpeed_;
    std::optional<std::int64_t> alarmAt_;
};

}  // namespace tamblo::window::web
