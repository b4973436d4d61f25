// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "byte_sink.h"
#include "recording_reader.h"
#include "replay_error.h"
#include "replay_stepper.h"
#include "rules.h"
#include "waiting_handlers.h"

namespace tamblo::sim {

// Stops a replay: a bad line, or a game that does not go as recorded.
using recording::ReplayError;

// The whole state of a replayed game, a plain value: the game, the handlers
// waiting for their messages, and how far into the recording it stands. A
// replay started from a copy goes on exactly as the original does.
struct ReplayState {
    Game game;
    WaitingHandlers waiting;
    std::int64_t eventsRead = 0;  // lines after the seed
};

// Plays a recording back through the rules with the replay stepper, and
// prints what it plays: each handler the same line as under a script, with
// the recorded milliseconds, once it is over (a message it opened stays
// open until the recording dismisses it, and the rest of the handler runs
// then), and each message as it opens and closes.
class RecordingReplay final : public PlatformPort {
public:
    RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out);
    // Goes on from `from`, taken from a replay of the same recording: the
    // lines it had read are read past.
    RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out, const ReplayState& from);
    RecordingReplay(const RecordingReplay&) = delete;
    RecordingReplay& operator=(const RecordingReplay&) = delete;

    // Replays up to 'end'; throws ReplayError when it cannot.
    void Run();
    // Replays the next line; false once the end has been checked.
    bool Step();

    const Playfield& Field() const { return state_.game.pf; }
    const ReplayState& State() const { return state_; }

    // PlatformPort
    void ShowNotice(std::string_view text) override;
    void HideCursor() override {}

private:
    // The recording's lines (a bad one stops the replay), and the game,
    // printed as it plays.
    class Printed final : public recording::StepperHost {
    public:
        explicit Printed(RecordingReplay& replay) : replay_(replay) {}
        bool Next(recording::RecordedEvent& line) override;
        const Playfield& Field() const override { return replay_.Field(); }
        void Run(const recording::RecordedEvent& line) override;
        void Dismiss(const recording::RecordedEvent& line) override;

    private:
        RecordingReplay& replay_;
    };

    void Handled(int openBefore, std::int64_t ms, std::string_view name);
    void Report(std::int64_t ms, std::string_view what);
    void ReportNotice(std::int64_t ms, const recording::GameEvent& event, std::string_view text);

    recording::RecordingReader& reader_;
    recording::ByteSink& out_;
    ReplayState state_;
    Printed printed_{*this};
    recording::ReplayStepper stepper_{printed_};
};

}  // namespace tamblo::sim
