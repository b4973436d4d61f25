// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "loop_client.h"
#include "replay_timer.h"
#include "timer_clock.h"

namespace tamblo::window::web {

// The game's event loop on a web page, where nothing calls the game back but
// its own loop: every timer has a due time on the page's clock; the loop
// fires each tick that has fallen due, in order, takes the player's input,
// draws, and sleeps until the next due time or the next input. A message box
// runs the same loop again, nested, until it closes (Asyncify keeps the
// nested loops' stacks while the page runs).
//
// The clock never drifts: a loop woken late (a busy or a hidden page) fires
// every tick that fell due meanwhile, each at its own due time, as the
// simulator would. A long catch-up yields to the page every few
// milliseconds, so the page never freezes.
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

    // Runs the loop until `done`, or until Quit.
    void RunUntil(const bool& done);
    // Every loop ends, innermost first, as the page starts another game.
    void Quit() { quitting_ = true; }
    void Resume() { quitting_ = false; }
    bool Quitting() const { return quitting_; }

    // ReplayTimer
    void CallBackIn(std::int64_t ms) override;
    void CancelCallBack() override { replayDueMs_.reset(); }
    std::int64_t NowMs() const override;

private:
    bool FireDueTimers(const bool& done);
    void FireReplayIfDue(const bool& done);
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
    bool quitting_ = false;
    unsigned nestedRuns_ = 0;  // loops begun so far: a box opened inside a catch-up
};

}  // namespace tamblo::window::web
