// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "bytes/byte_sink.h"
#include "compact/compact_writer.h"
#include "compact/forecast_game.h"
#include "format/recording_reader.h"
#include "format/replay_stepper.h"

namespace tamblo::recording {

// Turns a recording into its compact form while the replay stepper plays it
// into the rules, so that only a game that goes as recorded is written: the player's
// input, each dismiss, every tick the clock does not foretell, a message's
// time where it differs from its event's, and the check value at the end.
// The foretold ticks before an input, a dismiss or the end go unwritten
// when they are just those due by its time; a count says them otherwise.
// Throws ReplayError ("line N: REASON") at bad input or a divergence.
class Compaction final : NoticeListener, StepperHost {
public:
    Compaction(RecordingReader& reader, ByteSink& out);
    Compaction(const Compaction&) = delete;
    Compaction& operator=(const Compaction&) = delete;

    void Run();

private:
    // NoticeListener
    void Opened(std::string_view text) override;
    // StepperHost: the lines
    bool Next(RecordedEvent& line) override;
    // StepperHost: the game
    const Playfield& Field() const override { return game_->Field(); }
    void Run(const RecordedEvent& line) override;
    void Dismiss(const RecordedEvent& line) override;

    bool Foretold(const RecordedEvent& recorded) const;
    bool NothingDueBy(std::int64_t ms) const;
    void End(const RecordedEvent& recorded);
    void WriteAt(std::int64_t ms, CompactEvent event, bool runFits);
    void WriteMovedNotice();
    void WriteRun();

    RecordingReader& reader_;
    ByteSink& out_;
    CompactWriter writer_;
    std::optional<ForecastGame> game_;  // once the seed is read
    ReplayStepper stepper_{*this};
    std::int64_t lastMs_ = 0;  // what the next line's time counts from
    std::int64_t run_ = 0;     // foretold ticks not written yet
    std::int64_t runEndMs_ = 0;
    std::optional<std::int64_t> noticeMs_;  // the message the last handler opened
};

}  // namespace tamblo::recording
