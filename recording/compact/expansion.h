// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_sink.h"
#include "compact/compact_reader.h"
#include "compact/forecast_game.h"
#include "format/recording_writer.h"
#include "format/replay_stepper.h"

namespace tamblo::recording {

// Turns the compact form back into the whole recording: the replay stepper
// plays its lines into the rules at the recorded times, the foretold ticks
// falling where the clock says (a run's count of them, or, from version 2,
// every one due by the time of the input, dismiss or end that follows), and each line is written as the window's
// recorder writes it, with the check value the handler finds. Throws
// ReplayError ("line N: REASON", the compact form's line) at bad input, or
// when the game ends otherwise than its 'end' line.
class Expansion final : NoticeListener, StepperHost {
public:
    Expansion(CompactReader& reader, ByteSink& out);
    Expansion(const Expansion&) = delete;
    Expansion& operator=(const Expansion&) = delete;

    void Run();
    // The same a line at a time, for whoever expands in slices: false once
    // the end line is written (and ever after). Throws as Run does.
    bool Step();

private:
    struct Line {
        CompactEvent event;
        long long number = 0;
    };
    // A line whose time stands for the foretold ticks due by then.
    struct Timed {
        Line line;
        std::int64_t ms = 0;
    };

    // NoticeListener
    void Opened(std::string_view text) override;
    // StepperHost: the lines
    bool Next(RecordedEvent& line) override;
    bool NextNotice(std::string_view text, RecordedEvent& line) override;
    // StepperHost: the game
    const Playfield& Field() const override { return game_->Field(); }
    void Run(const RecordedEvent& line) override;
    void Dismiss(const RecordedEvent& line) override;

    Line Take();
    void Start(std::uint32_t seed);
    void Foretell(RecordedEvent& line);
    bool TickDueBy(std::int64_t ms) const;
    void Emit(const CompactEvent& event, std::int64_t ms, RecordedEvent& line);
    void Event(RecordedEvent& line, std::int64_t ms, const GameEvent& event);
    void CheckEnd(const CompactEvent& end, std::int64_t ms, RecordedEvent& line);
    std::int64_t After(std::int64_t delta) const;
    [[noreturn]] void Diverged(const std::string& what) const;

    CompactReader& reader_;
    ByteSink& out_;
    RecordingWriter writer_;
    std::optional<ForecastGame> game_;
    ReplayStepper stepper_{*this};
    std::optional<Line> ahead_;  // a line read to see whether it times a message
    long long line_ = 0;         // the line being expanded
    std::int64_t lastMs_ = 0;
    std::int64_t foretold_ = 0;  // ticks of a run still to come
    std::optional<Timed> timed_;  // the line the ticks due by its time come before
    bool counted_ = false;       // the line before was a run's count
    bool inRun_ = false;         // while a foretold tick's handler runs
    bool ended_ = false;
};

// A compact recording, given whole, expanded in memory: the whole form's
// bytes. Throws ReplayError as Expansion does.
std::string ExpandedText(std::string_view compact);

}  // namespace tamblo::recording
