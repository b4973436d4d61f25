// SPDX-License-Identifier: MIT
#include "compact_reader.h"

#include "decimal_number.h"
#include "line_message.h"
#include "quoted.h"

namespace tamblo::recording {
namespace {

bool Skipped(std::string_view line)
{
    return line.empty() || line.front() == '#';
}

std::string CurrentHeader()
{
    return std::string(CompactMagic) + " " + std::to_string(CompactVersion);
}

}  // namespace

CompactReader::CompactReader(ByteSource& in) : lines_(in) {}

CompactReader::CompactReader(ByteSource& in, std::string_view firstLine)
    : lines_(in), firstLine_(std::string(firstLine))
{
    if (!firstLine_->empty() && firstLine_->back() == '\r')
        firstLine_->pop_back();
}

bool CompactReader::IsHeader(std::string_view line)
{
    return line.starts_with(CompactMagic) && (line.size() == CompactMagic.size() || line[CompactMagic.size()] == ' ');
}

CompactReader::Status CompactReader::Next(CompactEvent& event)
{
    if (!error_.empty())
        return Status::Bad;
    for (;;) {
        if (stage_ == Stage::Header && firstLine_) {
            line_ = *firstLine_;
            number_ = 1;
        } else {
            switch (lines_.Next(line_)) {
            case LineReader::Result::Line: ++number_; break;
            case LineReader::Result::TooLong: return Fail(number_ + 1, "line too long");
            case LineReader::Result::ReadError: return Fail(number_ + 1, "error reading the recording");
            case LineReader::Result::End:
                if (stage_ == Stage::Ended)
                    return Status::Finished;
                if (stage_ == Stage::Header)
                    return Fail(1, "empty, not a compact Tamblo recording");
                return Fail(number_ + 1, "the recording stops without 'end' (cut short?)");
            }
            if (lines_.Unended())
                return Fail(number_, "the last line is cut short (no newline at its end)");
            if (!line_.empty() && line_.back() == '\r')
                line_.pop_back();
        }
        if (stage_ == Stage::Header) {
            if (auto reason = CheckHeader(line_))
                return Fail(number_, *reason);
            stage_ = Stage::Seed;
            continue;
        }
        if (Skipped(line_))
            continue;
        if (stage_ == Stage::Seed) {
            const auto seed = line_.starts_with("seed ") ? ParseSeed(std::string_view(line_).substr(5)) : std::nullopt;
            if (!seed)
                return Fail(number_, "expected 'seed N' with N from 0 to 4294967295, got " + QuotedExcerpt(line_));
            seed_ = *seed;
            stage_ = Stage::FormCreate;
            continue;
        }
        if (stage_ == Stage::Ended)
            return Fail(number_, "a line after 'end'");
        if (std::string reason = ParseCompactLine(line_, event); !reason.empty())
            return Fail(number_, reason);
        if (auto reason = CheckOrder(event))
            return Fail(number_, *reason);
        return Status::Event;
    }
}

std::optional<std::string> CompactReader::CheckHeader(std::string_view line) const
{
    if (!IsHeader(line))
        return "not a compact Tamblo recording (the first line should be '" + CurrentHeader() + "')";
    if (line != CurrentHeader())
        return "unknown compact recording version " + QuotedExcerpt(line.substr(CompactMagic.size())) +
               " (this program reads '" + CurrentHeader() + "')";
    return std::nullopt;
}

std::optional<std::string> CompactReader::CheckOrder(const CompactEvent& event)
{
    const bool create = event.kind == CompactKind::FormCreate;
    if (stage_ == Stage::FormCreate && !create)
        return "the first event must be 'c' (FormCreate)";
    if (stage_ != Stage::FormCreate && create)
        return "'c' (FormCreate) comes only first";
    stage_ = event.kind == CompactKind::End ? Stage::Ended : Stage::Events;
    return std::nullopt;
}

CompactReader::Status CompactReader::Fail(long long line, std::string reason)
{
    error_ = AtLine(line, reason);
    return Status::Bad;
}

}  // namespace tamblo::recording
