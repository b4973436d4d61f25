// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game_copy.h"
#include "replay_stepper.h"
#include "rules.h"
#include "timeline.h"

namespace tamblo::window {

// The replay stepper playing a timeline into a game without a window:
// nothing drawn, no box opened, each line checked as every replay checks
// it. How a replay gets to a moment quickly, from a copy before it.
class QuietReplay final : public PlatformPort, recording::StepperHost {
public:
    QuietReplay(const Timeline& timeline, const GameCopy& from);
    QuietReplay(const QuietReplay&) = delete;
    QuietReplay& operator=(const QuietReplay&) = delete;

    // Plays on until `count` events have been played (a message its event
    // opened is played with it, so it may be one more), or up to the end
    // line, or up to the first event that does not go as recorded. False
    // once it can go no further.
    bool PlayTo(std::int64_t count);

    // The game after the last event that went as recorded; only while
    // PlayTo has not returned false.
    const GameCopy& State() const { return state_; }
    // How many events went as recorded.
    std::int64_t Reached() const { return reached_; }

    // PlatformPort
    void ShowNotice(std::string_view text) override;
    void HideCursor() override {}

private:
    // StepperHost: the lines
    bool Next(recording::RecordedEvent& line) override;
    // StepperHost: the game
    const Playfield& Field() const override { return state_.game.pf; }
    void Run(const recording::RecordedEvent& line) override;
    void Dismiss(const recording::RecordedEvent& line) override;

    const Timeline& timeline_;
    GameCopy state_;
    recording::ReplayStepper stepper_{*this};
    bool stopped_ = false;
    std::int64_t reached_ = 0;
};

}  // namespace tamblo::window
