// SPDX-License-Identifier: MIT
#include "format/headed_lines.h"

#include <algorithm>

#include "format/decimal_number.h"
#include "bytes/quoted.h"

namespace tamblo::recording {

// Reads a recording's lines through three stages that only move forward: header, seed, body. Next
// pulls lines with ReadLine, consumes the header and seed itself, and hands out only body lines,
// so Version and Seed are meaningful once it has returned one. Each failure goes through Fail,
// which stores the reason, and from then on Next keeps answering Bad. A first line the caller has
// already read is copied here and stands in for the first read.
HeadedLines::HeadedLines(ByteSource& in, RecordingForm form, std::optional<std::string_view> firstLine)
    : lines_(in), form_(form)
{
    if (!firstLine)
        return;
    firstLine_ = std::string(*firstLine);
    // ReadLine returns this line before it reaches its own '\r' removal, so it is done here.
    if (!firstLine_->empty() && firstLine_->back() == '\r')
        firstLine_->pop_back();
}

bool HeadedLines::IsHeader(std::string_view line, std::string_view magic)
{
    return line.starts_with(magic) && (line.size() == magic.size() || line[magic.size()] == ' ');
}

HeadedLines::Result HeadedLines::Next(std::string_view& line)
{
    if (!reason_.empty())
        return Result::Bad;
    for (;;) {
        Result result = Result::Line;
        if (!ReadLine(result))
            return result;
        // Comes before blank lines and comments are skipped, so the header must be the very first
        // line.
        if (stage_ == Stage::Header) {
            if (auto reason = CheckHeader(line_))
                return Fail(number_, *reason);
            stage_ = Stage::Seed;
            continue;
        }
        if (line_.empty() || line_.front() == '#')
            continue;
        if (stage_ == Stage::Seed) {
            if (auto reason = CheckSeed(line_))
                return Fail(number_, *reason);
            stage_ = Stage::Body;
            continue;
        }
        line = line_;
        return Result::Line;
    }
}

// The next line into line_; false with `result` set when there is none.
bool HeadedLines::ReadLine(Result& result)
{
    // The header stage lasts for one line, so the kept line is used once; counting it as 1 makes
    // the source's next line number 2.
    if (stage_ == Stage::Header && firstLine_) {
        line_ = *firstLine_;
        number_ = 1;
        return true;
    }
    switch (lines_.Next(line_)) {
    case LineReader::Result::Line: ++number_; break;
    // `number_` counts only lines that were read, so the line that failed is one further on.
    case LineReader::Result::TooLong: result = Fail(number_ + 1, "line too long", true); return false;
    case LineReader::Result::ReadError:
        result = Fail(number_ + 1, "error reading the " + std::string(form_.name));
        return false;
    case LineReader::Result::End:
        result = stage_ == Stage::Header ? Fail(1, "empty, not " + std::string(form_.whole)) : Result::End;
        return false;
    }
    if (lines_.Unended()) {
        result = Fail(number_, "the last line is cut short (no newline at its end)", true);
        return false;
    }
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    return true;
}

std::string HeadedLines::CurrentHeader() const
{
    return std::string(form_.magic) + " " + std::to_string(form_.version);
}

std::optional<std::string> HeadedLines::CheckHeader(std::string_view line)
{
    // Separates a file of another kind from one with the right magic but a version not read here.
    if (!IsHeader(line, form_.magic))
        return "not " + std::string(form_.whole) + " (the first line must be '" + CurrentHeader() + "')";
    const int oldest = form_.oldest == 0 ? form_.version : form_.oldest;
    for (int version = oldest; version <= form_.version; ++version)
        if (line == std::string(form_.magic) + " " + std::to_string(version)) {
            version_ = version;
            return std::nullopt;
        }
    const std::string reads = oldest == form_.version ? "version " + std::to_string(form_.version)
                                                      : "versions " + std::to_string(oldest) + " to "
                                                            + std::to_string(form_.version);
    // The min covers a header of the magic alone, where skipping the space would start past the
    // end and substr would throw.
    return "unknown " + std::string(form_.name) + " version "
        + QuotedExcerpt(line.substr(std::min(line.size(), form_.magic.size() + 1)))
        + " (this program reads " + reads + ")";
}

// As the writer writes it: no leading zeros.
std::optional<std::string> HeadedLines::CheckSeed(std::string_view line)
{
    constexpr std::string_view Label = "seed ";
    const std::string_view number = line.starts_with(Label) ? line.substr(Label.size()) : std::string_view();
    const std::optional<std::uint32_t> seed = ParseSeed(number);
    // ParseSeed allows leading zeros, so they are refused here: "seed 0" passes, "seed 007" does
    // not. A line without the label leaves an empty number, which fails too.
    if (!seed || (number.size() > 1 && number.front() == '0'))
        return "expected 'seed N' after the header, N an unsigned 32-bit number, got " + QuotedExcerpt(line);
    seed_ = *seed;
    return std::nullopt;
}

// The reason must not be empty, since Next takes a stored reason as the sign of an earlier
// failure.
HeadedLines::Result HeadedLines::Fail(long long line, std::string reason, bool cutShort)
{
    errorLine_ = line;
    reason_ = std::move(reason);
    cutShort_ = cutShort;
    return Result::Bad;
}

}  // namespace tamblo::recording
