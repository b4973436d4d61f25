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
#include "rules.h"
#include "waiting_handlers.h"

namespace tamblo::sim {

// Stops a replay: a bad line, or a game that does not go as recorded.
// what() is "line N: REASON".
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays a recording back through the rules, event by event: every handler
// runs where the recording says, with the recorded milliseconds, and every
// message stays open until the recording dismisses it; the rest of the
// handler that opened it runs then. Each handler prints
// the same line as under a script, and each is checked against the
// recording before it runs.
class RecordingReplay final : public PlatformPort {
public:
    RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out);

    // Replays up to 'end'; throws ReplayError when it cannot.
    void Run();

    const Playfield& Field() const { return pf_; }

    // PlatformPort
    void ShowNotice(std::string_view text) override;
    void SeedRandom() override { random_.Seed(reader_.Seed()); }
    std::int32_t RandomBelow(std::int32_t n) override { return random_.Below(n); }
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
    Playfield pf_;
    RandomGenerator random_;
    recording::RecordedEvent event_;  // the line last read, reused
    std::array<std::string_view, MaxOpenNotices> texts_{};  // of the open messages
    WaitingHandlers waiting_;
};

}  // namespace tamblo::sim
