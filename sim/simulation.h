// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "bytes/byte_sink.h"
#include "game/client_area.h"
#include "format/recorded_event.h"
#include "format/replay_error.h"
#include "game/rules.h"
#include "game/timer_clock.h"
#include "sim/waiting_handlers.h"

namespace tamblo::sim {

// Thrown as soon as the output cannot be written (a full disk, say), so that
// a long wait does not go on simulating for nobody.
using recording::OutputError;

// The game's rules under a virtual millisecond clock. Every handler that runs
// prints one line: "T HANDLER STATE", T being the time it was called at.
class Simulation final : public PlatformPort, public TimerObserver {
public:
    Simulation(std::uint32_t seed, recording::ByteSink& out);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Arms the timers that are on from the start, then runs FormCreate at 0 ms.
    void Start();

    void Wait(std::int64_t ms);
    void Key(std::uint16_t code);
    void Press();
    void Move(std::int32_t x, std::int32_t y);
    // Every message opened from now on stays open this long.
    void SetNoticeDuration(std::int64_t ms) { noticeMs_ = ms; }

    // The virtual clock, in milliseconds since FormCreate.
    std::int64_t Now() const { return now_; }

    // How many messages are open right now; the rules open none past
    // MaxOpenNotices, however long each is held.
    int OpenNotices() const { return game_.pf.OpenNotices.Open(); }

    // PlatformPort
    void ShowNotice(std::string_view text) override;
    void HideCursor() override {}

    // TimerObserver
    void TimerEnabledChanged(const GameTimer& timer) override;

private:
    void Deliver(const recording::GameEvent& event);
    void Follow(const GameTimer& timer);
    void RunUntil(std::int64_t end);
    void CloseInnermost();
    void Handled(int openBefore, std::int64_t time, std::string_view name);
    void Report(std::int64_t time, std::string_view what);
    void ReportNotice(recording::EventKind kind, std::string_view text);
    void CheckOutput() const;

    Game game_;
    recording::ByteSink& out_;
    TimerClock timers_;
    std::int64_t now_ = 0;
    std::int64_t noticeMs_ = 0;
    // When the clock closes each open message, innermost last.
    std::array<std::int64_t, MaxOpenNotices> closesAt_{};
    WaitingHandlers waiting_;
};

}  // namespace tamblo::sim
