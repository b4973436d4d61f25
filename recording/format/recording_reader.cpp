// SPDX-License-Identifier: MIT
#include "format/recording_reader.h"

#include "format/event_line.h"
#include "format/line_message.h"
#include "game/playfield.h"
#include "bytes/quoted.h"
#include "format/replay_check.h"
#include "format/decimal_number.h"

namespace tamblo::recording {
namespace {

// Reads a recording line by line and stops for good at its first fault. Next takes a line from
// lines_, has ParseEventLine turn it into an event, then CheckOrder holds that event against what
// came before: the stage, the last time and the number of open messages. Fail stores the error and
// whether what precedes it can still be played; ReadThrough calls Next until there is no event
// left.
constexpr RecordingForm FullForm{Magic, Version, "recording", "a Tamblo recording"};

}  // namespace

RecordingReader::RecordingReader(ByteSource& in) : lines_(in, FullForm) {}

RecordingReader::RecordingReader(ByteSource& in, std::string_view firstLine) : lines_(in, FullForm, firstLine) {}

bool RecordingReader::IsHeader(std::string_view line)
{
    return HeadedLines::IsHeader(line, Magic);
}

RecordingReader::Status RecordingReader::Next(RecordedEvent& event)
{
    // An error sticks: each later call returns Bad again with the same text, without taking
    // another line.
    if (!error_.empty())
        return Status::Bad;
    std::string_view line;
    switch (lines_.Next(line)) {
    case HeadedLines::Result::Bad:
        return Fail(lines_.ErrorLine(), lines_.Reason(), lines_.CutShort() ? Ending::Playable : Ending::Refused);
    case HeadedLines::Result::End:
        if (stage_ == Stage::Ended)
            return Status::Finished;
        return Fail(lines_.Number() + 1, "the recording stops without 'end' (cut short?)", Ending::Playable);
    case HeadedLines::Result::Line:
        break;
    }
    const long long number = lines_.Number();
    if (stage_ == Stage::Ended)
        return Fail(number, "nothing may follow 'end'");
    if (std::string reason = ParseEventLine(line, event); !reason.empty())
        return Fail(number, reason);
    // CheckOrder has set limitReached_ by the time it is read here. Only the nesting limit leaves
    // the earlier events playable; the other order errors refuse the recording.
    if (auto reason = CheckOrder(event))
        return Fail(number, *reason, limitReached_ ? Ending::Playable : Ending::Refused);
    event.line = number;
    return Status::Event;
}

RecordingScan RecordingReader::ReadThrough()
{
    RecordingScan scan;
    RecordedEvent event;
    for (;;) {
        switch (Next(event)) {
        case Status::Event:
            ++scan.events;
            break;
        case Status::Finished:
            return scan;
        case Status::Bad:
            scan.error = Error();
            // A recording that finishes keeps the default instead: playable, with no error.
            scan.playable = PlayableUpToError();
            return scan;
        }
    }
}

RecordingScan ScanRecording(ByteSource& in)
{
    return RecordingReader(in).ReadThrough();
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
    // Equal times pass, so several events may share one millisecond. lastMs_ starts at 0, so a
    // first event with a negative time is refused.
    if (event.ms < lastMs_)
        return "time goes back (" + std::to_string(event.ms) + " after " + std::to_string(lastMs_) + ")";
    lastMs_ = event.ms;
    switch (kind) {
    case EventKind::Notice:
        // The game opens no message past its limit, so a recording nested
        // deeper cannot be its own; and a replay holds a value's room for
        // each open message, never more than the game's.
        if (depth_ >= MaxOpenNotices) {
            limitReached_ = true;
            return "messages nested more than " + std::to_string(MaxOpenNotices) + " deep (the game's limit)";
        }
        ++depth_;
        break;
    case EventKind::Dismiss:
        if (depth_ == 0)
            return std::string(DismissWithoutNotice);
        --depth_;
        break;
    case EventKind::End:
        // Notice, Notice, Dismiss leaves depth_ at 1, so an 'end' at that point is refused.
        if (depth_ > 0)
            return "'end' while a message is open";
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
