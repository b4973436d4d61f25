// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>

#include "byte_sink.h"
#include "compact_writer.h"
#include "forecast_game.h"
#include "recording_reader.h"

namespace tamblo::recording {

// Turns a recording into its compact form while replaying it through the
// rules, so that only a game that goes as recorded is written: the player's
// input, each dismiss, every tick the clock does not foretell, a message's
// time where it differs from its event's, and the check value at the end.
// Throws ReplayError ("line N: REASON") at bad input or a divergence.
class Compaction final : public NoticeListener {
public:
    Compaction(RecordingReader& reader, ByteSink& out);

    void Run();

    // NoticeListener
    void Opened(std::string_view text) override;

private:
    const RecordedEvent& Read();
    void Handle(const RecordedEvent& recorded);
    bool Foretold(const RecordedEvent& recorded) const;
    void Dismiss(const RecordedEvent& recorded);
    void End(const RecordedEvent& recorded);
    void WriteAt(std::int64_t ms, CompactEvent event);
    void WriteMovedNotice();
    void FlushRun();
    [[noreturn]] void Diverged(const std::string& what) const;

    RecordingReader& reader_;
    ByteSink& out_;
    CompactWriter writer_;
    std::optional<ForecastGame> game_;
    RecordedEvent event_;  // the line last read, reused
    std::int64_t lastMs_ = 0;
    std::int64_t run_ = 0;  // foretold ticks not written yet
    std::optional<std::int64_t> noticeMs_;  // the message the last handler opened
};

}  // namespace tamblo::recording
