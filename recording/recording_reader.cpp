// SPDX-License-Identifier: MIT
#include "recording_reader.h"

#include "event_line.h"
#include "line_message.h"
#include "playfield.h"
#include "quoted.h"
#include "decimal_number.h"

namespace tamblo::recording {
namespace {

// Reads a recording line by line and hands out its events, stopping for good at the first line
// that breaks the format or the order. Next moves through the stages header, seed, first event,
// later events and ended, and each stage decides which check a line must pass. CheckOrder carries
// what links one event to the next: the last time, the depth of open messages and the stage.
// ReadThrough runs the same path to its end and keeps only a count and the error, so a scan and a
// replay judge a recording alike.
bool Skipped(std::string_view line)
{
    return line.empty() || line.front() == '#';
}

std::string CurrentHeader()
{
    return std::string(Magic) + " " + std::to_string(Version);
}

}  // namespace

RecordingReader::RecordingReader(ByteSource& in) : lines_(in) {}

// For a caller that has already taken the first line from `in`, which must then stand at the
// second. The line loses its '\r' here because Next strips only the lines it reads itself.
RecordingReader::RecordingReader(ByteSource& in, std::string_view firstLine)
    : lines_(in), firstLine_(std::string(firstLine))
{
    if (!firstLine_->empty() && firstLine_->back() == '\r')
        firstLine_->pop_back();
}

bool RecordingReader::IsHeader(std::string_view line)
{
    // The version is not looked at, so that CheckHeader can tell a recording of another version
    // from a file of another kind. The space or the end after Magic keeps out a longer word that
    // merely begins with it.
    return line.starts_with(Magic) && (line.size() == Magic.size() || line[Magic.size()] == ' ');
}

RecordingReader::Status RecordingReader::Next(RecordedEvent& event)
{
    // An error stays: further calls return Bad and leave the first reason in place.
    if (!error_.empty())
        return Status::Bad;
    for (;;) {
        // The line handed over is used once, since the header stage either passes or fails on it;
        // reading then goes on from `lines_`.
        if (stage_ == Stage::Header && firstLine_) {
            line_ = *firstLine_;
            number_ = 1;
        } else {
            switch (lines_.Next(line_)) {
            case LineReader::Result::Line:
                ++number_;
                break;
            case LineReader::Result::TooLong:
                // `number_` counts the lines read whole, so the one that failed is the next.
                return Fail(number_ + 1, "line too long", Ending::Playable);
            case LineReader::Result::ReadError:
                return Fail(number_ + 1, "error reading the recording");
            case LineReader::Result::End:
                if (stage_ == Stage::Ended)
                    return Status::Finished;
                if (stage_ == Stage::Header)
                    return Fail(1, "empty, not a Tamblo recording");
                return Fail(number_ + 1, "the recording stops without 'end' (cut short?)", Ending::Playable);
            }
            // A line the writer did not finish may look whole but say less.
            if (lines_.Unended())
                return Fail(number_, "the last line is cut short (no newline at its end)", Ending::Playable);
            if (!line_.empty() && line_.back() == '\r')
                line_.pop_back();
        }
        const long long number = number_;
        if (stage_ == Stage::Header) {
            if (auto reason = CheckHeader(line_))
                return Fail(number, *reason);
            stage_ = Stage::Seed;
            continue;
        }
        // This stands after the header check and before the others: blank lines and '#' lines may
        // come anywhere but first, even after 'end'.
        if (Skipped(line_))
            continue;
        if (stage_ == Stage::Seed) {
            if (auto reason = CheckSeed(line_))
                return Fail(number, *reason);
            stage_ = Stage::FormCreate;
            continue;
        }
        if (stage_ == Stage::Ended)
            return Fail(number, "nothing may follow 'end'");
        if (std::string reason = ParseEventLine(line_, event); !reason.empty())
            return Fail(number, reason);
        // Of the order mistakes, only nesting past the limit leaves the events before it playable;
        // the rest refuse the recording.
        if (auto reason = CheckOrder(event))
            return Fail(number, *reason, limitReached_ ? Ending::Playable : Ending::Refused);
        event.line = number;
        return Status::Event;
    }
}

RecordingScan RecordingReader::ReadThrough()
{
    RecordingScan scan;
    RecordedEvent event;
    for (;;) {
        switch (Next(event)) {
        case Status::Event:
            // Each line Next hands out counts, so messages, dismissals and 'end' are included.
            ++scan.events;
            break;
        case Status::Finished:
            return scan;
        case Status::Bad:
            scan.error = Error();
            scan.playable = PlayableUpToError();
            return scan;
        }
    }
}

RecordingScan ScanRecording(ByteSource& in)
{
    return RecordingReader(in).ReadThrough();
}

std::optional<std::string> RecordingReader::CheckHeader(std::string_view line)
{
    if (!IsHeader(line))
        return "not a Tamblo recording (the first line must be '" + CurrentHeader() + "')";
    // The min matters when the line is Magic alone: substr from one past its size would throw,
    // whereas from its size it gives an empty excerpt.
    if (line != CurrentHeader())
        return "unknown recording version " + QuotedExcerpt(line.substr(std::min(line.size(), Magic.size() + 1)))
            + " (this program reads version " + std::to_string(Version) + ")";
    return std::nullopt;
}

std::optional<std::string> RecordingReader::CheckSeed(std::string_view line)
{
    constexpr std::string_view Label = "seed ";
    const std::string_view number = line.starts_with(Label) ? line.substr(Label.size()) : std::string_view();
    // As the writer writes it: no leading zeros.
    const std::optional<std::uint32_t> seed = ParseSeed(number);
    // '0' passes, but '007' does not.
    if (!seed || (number.size() > 1 && number.front() == '0'))
        return "expected 'seed N' after the header, N an unsigned 32-bit number, got " + QuotedExcerpt(line);
    seed_ = *seed;
    return std::nullopt;
}

std::optional<std::string> RecordingReader::CheckOrder(const RecordedEvent& event)
{
    const EventKind kind = event.event.kind;
    if (stage_ == Stage::FormCreate) {
        if (kind != EventKind::FormCreate)
            return "the first event must be FormCreate, got " + Quoted(EventName(event.event));
        stage_ = Stage::Events;
    } else if (kind == EventKind::FormCreate) {
        return "FormCreate comes only once, first";
    }
    // Equal times are allowed, as several events may share a millisecond.
    if (event.ms < lastMs_)
        return "time goes back (" + std::to_string(event.ms) + " after " + std::to_string(lastMs_) + ")";
    lastMs_ = event.ms;
    switch (kind) {
    case EventKind::Notice:
        // The game opens no message past its limit, so a recording nested
        // deeper cannot be its own; each level is also a nested call in a
        // replay.
        if (depth_ >= MaxOpenNotices) {
            // Tells Next that this refusal, unlike the others here, is a playable ending.
            limitReached_ = true;
            return "messages nested more than " + std::to_string(MaxOpenNotices) + " deep (the game's limit)";
        }
        ++depth_;
        break;
    case EventKind::Dismiss:
        if (depth_ == 0)
            return "'dismiss' with no message open";
        --depth_;
        break;
    case EventKind::End:
        if (depth_ > 0)
            return "'end' while a message is open";
        // From here Next accepts only skipped lines and the end of the input.
        stage_ = Stage::Ended;
        break;
    default:
        break;
    }
    return std::nullopt;
}

RecordingReader::Status RecordingReader::Fail(long long line, std::string reason, Ending ending)
{
    error_ = AtLine(line, reason);
    playable_ = ending == Ending::Playable;
    return Status::Bad;
}

}  // namespace tamblo::recording
