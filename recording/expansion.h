// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "byte_sink.h"
#include "compact_reader.h"
#include "forecast_game.h"
#include "recording_writer.h"

namespace tamblo::recording {

// Turns the compact form back into the whole recording: the rules run at the
// recorded times, the foretold ticks fall where the clock says, and each line
// is written as the window's recorder writes it, with the check value the
// handler finds. Throws ReplayError ("line N: REASON", the compact form's
// line) at bad input, or when the game ends otherwise than its 'end' line.
class Expansion final : public NoticeListener {
public:
    Expansion(CompactReader& reader, ByteSink& out);

    void Run();

    // NoticeListener
    void Opened(std::string_view text) override;

private:
    struct Line {
        CompactEvent event;
        long long number = 0;
    };

    Line Take();
    bool Step(const Line& line);
    void Handle(std::int64_t ms, const GameEvent& event);
    void RunForetold(std::int64_t count);
    void Dismiss(std::int64_t ms);
    void End(std::int64_t ms, const CompactEvent& end);
    std::int64_t After(std::int64_t delta) const;
    [[noreturn]] void Diverged(const std::string& what) const;

    CompactReader& reader_;
    ByteSink& out_;
    RecordingWriter writer_;
    std::optional<ForecastGame> game_;
    std::optional<Line> ahead_;  // a line read to see whether it times a message
    long long line_ = 0;         // the line being expanded
    std::int64_t lastMs_ = 0;
    bool foretold_ = false;      // while a foretold tick's handler runs
};

// A compact recording, given whole, expanded in memory: the whole form's
// bytes. Throws ReplayError as Expansion does.
std::string ExpandedText(std::string_view compact);

}  // namespace tamblo::recording
