// SPDX-License-Identifier: MIT
#include "compact/compact_reader.h"

#include "format/line_message.h"

namespace tamblo::recording {
namespace {

constexpr RecordingForm CompactForm{CompactMagic, CompactVersion, "compact recording", "a compact Tamblo recording",
                                    OldestCompactVersion};

}  // namespace

CompactReader::CompactReader(ByteSource& in) : lines_(in, CompactForm) {}

CompactReader::CompactReader(ByteSource& in, std::string_view firstLine) : lines_(in, CompactForm, firstLine) {}

bool CompactReader::IsHeader(std::string_view line)
{
    return HeadedLines::IsHeader(line, CompactMagic);
}

// The event is filled in before the checks on it are done, so its contents count only when
// Status::Event is returned.
CompactReader::Status CompactReader::Next(CompactEvent& event)
{
    // The first error sticks: later calls return Bad again without reading on, and Error() keeps
    // its text.
    if (!error_.empty())
        return Status::Bad;
    std::string_view line;
    switch (lines_.Next(line)) {
    case HeadedLines::Result::Bad:
        return Fail(lines_.ErrorLine(), lines_.Reason());
    case HeadedLines::Result::End:
        if (stage_ == Stage::Ended)
            return Status::Finished;
        return Fail(lines_.Number() + 1, "the recording stops without 'end' (cut short?)");
    case HeadedLines::Result::Line:
        break;
    }
    // Tested before parsing, so that a malformed line after 'end' is reported for its place and
    // not its wording.
    if (stage_ == Stage::Ended)
        return Fail(lines_.Number(), "a line after 'end'");
    if (std::string reason = ParseCompactLine(line, lines_.Version(), event); !reason.empty())
        return Fail(lines_.Number(), reason);
    // Turns a press's steps into a place before the caller sees the event. It may move pointer_
    // before CheckOrder refuses the line, which does no harm, as an error ends the reading.
    if (!FollowPointer(event))
        return Fail(lines_.Number(), "a press off the window's coordinates");
    if (auto reason = CheckOrder(event))
        return Fail(lines_.Number(), *reason);
    return Status::Event;
}

std::optional<std::string> CompactReader::CheckOrder(const CompactEvent& event)
{
    const bool create = event.kind == CompactKind::FormCreate;
    if (stage_ == Stage::FormCreate && !create)
        return "the first event must be 'c' (FormCreate)";
    if (stage_ != Stage::FormCreate && create)
        return "'c' (FormCreate) comes only first";
    // Reached only when the order holds. FormCreate leads to Events, and 'end' to Ended, which
    // Next requires when the input runs out.
    stage_ = event.kind == CompactKind::End ? Stage::Ended : Stage::Events;
    return std::nullopt;
}

// A press written from the pointer counts from where the last move or
// press left it.
bool CompactReader::FollowPointer(CompactEvent& event)
{
    if (event.fromPointer) {
        const std::int64_t x = std::int64_t{pointer_.x} + event.x;
        const std::int64_t y = std::int64_t{pointer_.y} + event.y;
        // With the pointer at x 32767, a step of 1 gives 32768 and is refused. The sums that pass
        // fit the 32-bit fields.
        if (x < MinCoordinate || x > MaxCoordinate || y < MinCoordinate || y > MaxCoordinate)
            return false;
        event.x = static_cast<std::int32_t>(x);
        event.y = static_cast<std::int32_t>(y);
        event.fromPointer = false;
    }
    // Comes after the steps are resolved, so pointer_ holds a place and not a step.
    if (event.kind == CompactKind::MouseDown || event.kind == CompactKind::MouseMove)
        pointer_ = {event.x, event.y};
    return true;
}

CompactReader::Status CompactReader::Fail(long long line, std::string reason)
{
    error_ = AtLine(line, reason);
    return Status::Bad;
}

}  // namespace tamblo::recording
