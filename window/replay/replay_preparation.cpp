// SPDX-License-Identifier: MIT
#include "replay/replay_preparation.h"

#include <algorithm>
#include <optional>

#include "compact/compact_reader.h"
#include "format/event_line.h"
#include "compact/expansion.h"
#include "bytes/line_pipe.h"
#include "bytes/memory_source.h"
#include "format/recording_reader.h"
#include "format/replay_error.h"

namespace tamblo::window {
namespace {

using recording::RecordingReader;

// The reader takes three lines for the first event (the header and the
// seed come before it), one for each after it.
constexpr long long MostLinesAnEventTakes = 3;

// The quiet replay stays this many events behind the reading: an event
// and the message its handler may open are read before it plays them.
constexpr std::int64_t EventsAheadOfReplay = 4;

bool IsCompact(std::string_view bytes)
{
    return recording::CompactReader::IsHeader(bytes.substr(0, bytes.find('\n')));
}

// The time of the whole form's last event, from its last whole line (or
// the one before, where the last is the end): how long the replay is,
// before it is read.
std::optional<std::int64_t> LastEventMs(std::string_view bytes)
{
    std::size_t end = bytes.rfind('\n');
    for (int lines = 0; lines < 2 && end != std::string_view::npos && end > 0; ++lines) {
        const std::size_t before = bytes.rfind('\n', end - 1);
        const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        recording::RecordedEvent event;
        if (recording::ParseEventLine(line, event).empty())
            return event.ms;
        end = before;
    }
    return std::nullopt;
}

}  // namespace

// The bytes as given, and what reads them: the compact form goes through
// the expansion into a pipe, which the recording's reader reads.
struct ReplayPreparation::Reading {
    Reading(std::string bytes, bool compact, std::size_t mostWholeBytes)
        : given(std::move(bytes)), mostWhole(mostWholeBytes)
    {
        if (compact) {
            compactLines.emplace(given);
            expansion.emplace(*compactLines, pipe);
        }
        reader.emplace(compact ? static_cast<recording::ByteSource&>(pipe) : static_cast<recording::ByteSource&>(given));
    }

    // The whole form's lines the reader takes next, expanded.
    void Expand()
    {
        while (expansion && !pipe.Closed() && pipe.Lines() < MostLinesAnEventTakes)
            if (!expansion->Step())
                pipe.Close();
        if (pipe.Written() > mostWhole)
            throw recording::ReplayError("more than " + std::to_string(mostWhole >> 20)
                                         + " MiB of recording once expanded");
    }

    recording::MemorySource given;
    std::size_t mostWhole;
    std::optional<recording::CompactReader> compactLines;
    recording::LinePipe pipe;
    std::optional<recording::Expansion> expansion;
    std::optional<RecordingReader> reader;
    recording::RecordedEvent event;
};

ReplayPreparation::ReplayPreparation(std::string bytes, std::size_t mostWholeBytes)
    : expanded_(IsCompact(bytes)), lastMs_(expanded_ ? std::nullopt : LastEventMs(bytes)),
      reading_(std::make_unique<Reading>(std::move(bytes), expanded_, mostWholeBytes))
{
}

std::int64_t ReplayPreparation::LengthMs() const
{
    if (done_ || !lastMs_ || timeline_.Size() == 0)
        return timeline_.LengthMs();
    return std::max(timeline_.LengthMs(), *lastMs_ - timeline_.OriginMs());
}

ReplayPreparation::~ReplayPreparation() = default;

void ReplayPreparation::ReadFirstEvent()
{
    while (reading_ && timeline_.Size() == 0)
        Work();
}

int ReplayPreparation::Percent() const
{
    if (!reading_)
        return 100;
    const std::size_t size = std::max<std::size_t>(reading_->given.Size(), 1);
    return static_cast<int>(std::min<std::size_t>(reading_->given.Taken() * 100 / size, 99));
}

// One event read, and the quiet replay as far behind it as it may go.
void ReplayPreparation::Work()
{
    if (reading_)
        Read();
    const std::int64_t read = timeline_.Size();
    copies_.Follow(reading_ ? std::max<std::int64_t>(read - EventsAheadOfReplay, 0) : read, !reading_);
    done_ = copies_.Finished();
}

void ReplayPreparation::Read()
{
    try {
        reading_->Expand();
    } catch (const recording::ReplayError& error) {
        error_ = error.what();
        playable_ = false;
        expansionFailed_ = true;
        Stop();
        return;
    }
    RecordingReader& reader = *reading_->reader;
    switch (reader.Next(reading_->event)) {
    case RecordingReader::Status::Event:
        if (timeline_.Size() == 0)
            timeline_.SetSeed(reader.Seed());
        timeline_.Add(reading_->event);
        return;
    case RecordingReader::Status::Finished:
        Stop();
        return;
    case RecordingReader::Status::Bad:
        error_ = reader.Error();
        playable_ = reader.PlayableUpToError();
        Stop();
        return;
    }
}

// The timeline holds all it will: the bytes go.
void ReplayPreparation::Stop()
{
    reading_.reset();
    timeline_.Trim();
}

}  // namespace tamblo::window
