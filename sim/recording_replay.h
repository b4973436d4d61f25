// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "byte_sink.h"
#include "client_area.h"
#include "recording_reader.h"
#include "replay_error.h"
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

// Plays a recording back through the rules, event by event: every handler
// runs where the recording says, with the recorded milliseconds, and every
// message stays open until the recording dismisses it; the rest of the
// handler that opened it runs then. Each handler prints the same line as
// under a script, and each is checked against the recording before it runs.
class RecordingReplay final : public PlatformPort {
public:
    RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out);
    // Goes on from `from`, taken from a replay of the same recording: the
    // lines it had read are read past.
    RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out, const ReplayState& from);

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
    const recording::RecordedEvent& Read();
    void Replay(const recording::RecordedEvent& recorded);
    void Dismiss(const recording::RecordedEvent& recorded);
    void Handled(int openBefore, std::int64_t ms, std::string_view name);
    void CheckEnd(const recording::RecordedEvent& recorded);
    [[noreturn]] void Diverged(const std::string& what) const;
    void Report(std::int64_t ms, std::string_view what);
    void ReportNotice(std::int64_t ms, const recording::GameEvent& event, std::string_view text);

    recording::RecordingReader& reader_;
    recording::ByteSink& out_;
    ReplayState state_;
    recording::RecordedEvent event_;  // the line last read, reused
};

}  // namespace tamblo::sim
