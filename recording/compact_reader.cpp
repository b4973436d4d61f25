// SPDX-License-Identifier: MIT
#include "compact_reader.h"

#include "line_message.h"

namespace tamblo::recording {
namespace {

// Reads a compact recording an event at a time: lines_ splits the input and checks its header,
// ParseCompactLine reads each line, FollowPointer fills in a press's place, and CheckOrder holds
// the events to FormCreate first and nothing after the end. The caller must go on calling Next
// past the end event until it gets Finished, as only then is the input known to stop there.
constexpr RecordingForm CompactForm{CompactMagic, CompactVersion, "compact recording", "a compact Tamblo recording",
                                    OldestCompactVersion};

}  // namespace

CompactReader::CompactReader(ByteSource& in) : lines_(in, CompactForm) {}

CompactReader::CompactReader(ByteSource& in, std::string_view firstLine) : lines_(in, CompactForm, firstLine) {}

bool CompactReader::IsHeader(std::string_view line)
{
    return HeadedLines::IsHeader(line, CompactMagic);
}

CompactReader::Status CompactReader::Next(CompactEvent& event)
{
    // The first failure stays: later calls return Bad without reading on, and the error keeps its
    // line.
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
    if (stage_ == Stage::Ended)
        return Fail(lines_.Number(), "a line after 'end'");
    if (std::string reason = ParseCompactLine(line, lines_.Version(), event); !reason.empty())
        return Fail(lines_.Number(), reason);
    FollowPointer(event);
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
    // Reached only by an event in its right place, so an 'end' as the first event has already been
    // refused.
    stage_ = event.kind == CompactKind::End ? Stage::Ended : Stage::Events;
    return std::nullopt;
}

// A press written "D p" is where the last move or press left the pointer.
void CompactReader::FollowPointer(CompactEvent& event)
{
    if (event.atPointer) {
        event.x = pointer_.x;
        event.y = pointer_.y;
    }
    // CompactWriter::Write moves its pointer on the same two kinds. After a move to 40,25, "D p"
    // is a press at 40,25; were the two to differ, presses would land elsewhere.
    if (event.kind == CompactKind::MouseDown || event.kind == CompactKind::MouseMove)
        pointer_ = {event.x, event.y};
}

CompactReader::Status CompactReader::Fail(long long line, std::string reason)
{
    error_ = AtLine(line, reason);
    return Status::Bad;
}

}  // namespace tamblo::recording
