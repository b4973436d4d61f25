// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "loop_client.h"
#include "replay_timer.h"
#include "timer_clock.h"

namespace tamblo::window::web {

// The game's event loop on a web page, where nothing calls the game back but
// the page's script: every timer has a due time on the page's clock, and
// each Step fires every tick that has fallen due, in order, and the replay's
// call back if due, lets the client take the player's input and draw, and
// says when the page is to call again. A message box is only drawn: the
// loop goes on under it.
//
// The clock never drifts: a step taken late (a busy or a hidden page) fires
// every tick that fell due meanwhile, each at its own due time, as the
// simulator would. A long catch-up returns to the page every few
// milliseconds and goes on at the next step, so the page never freezes.
class WebLoop final : public ReplayTimer {
public:
    // A replay's clock runs `replaySpeed` times as fast as the page's.
    explicit WebLoop(double replaySpeed = 1) : replaySpeed_(replaySpeed) {}

    void SetClient(LoopClient* client) { client_ = client; }

    // Around the creation of a game: the timers it starts count from one
    // moment, its origin.
    void BeginGame();
    void GameBegun() { inTick_ = false; }
    // Milliseconds from the game's origin to the moment the last ticks were
    // taken: the game stands where the simulator stands after that long.
    std::int64_t GameMs() const { return takenAtMs_ - originMs_; }

    // A timer started inside a tick counts from that tick's due time, as in
    // the simulator, not from the moment the late tick was taken.
    void StartTimer(int n, int intervalMs);
    void StopTimer(int n) { timers_.Stop(n); }
    void StopAllTimers();

    // One turn of the loop; the milliseconds until the page is to call again
    // (0: as soon as the page has had its own turn, a catch-up being left
    // half done).
    double Step();

    // ReplayTimer
    void CallBackIn(std::int64_t ms) override;
    void CancelCallBack() override { replayDueMs_.reset(); }
    std::int64_t NowMs() const override;

private:
    bool FireDueTimers();
    void FireReplayIfDue();
    double MsToNextDue() const;
    void ReportCost(int ticks, double elapsedMs);

    LoopClient* client_ = nullptr;
    TimerClock timers_;
    double replaySpeed_;
    std::optional<double> replayDueMs_;  // on the page's clock
    std::int64_t tickDueMs_ = 0;          // the due time of the tick being run
    bool inTick_ = false;
    std::int64_t originMs_ = 0;
    std::int64_t takenAtMs_ = 0;
};

}  // namespace tamblo::window::web
