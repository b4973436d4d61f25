// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_source.h"
#include "bytes/line_reader.h"

namespace tamblo::recording {

// Which form of recording a file is: its first line is "MAGIC VERSION".
struct RecordingForm {
    std::string_view magic;
    int version;
    std::string_view name;   // "recording", "compact recording": for messages
    std::string_view whole;  // "a Tamblo recording", "a compact Tamblo recording"
    int oldest = 0;          // the oldest version still read; 0: `version` only
};

// The lines of a recording, in either form, as far as both forms agree: the
// header, checked against the form; the seed, "seed N" as the writer writes
// it; then the body, each line numbered, its '\r' dropped, blank lines and
// '#' comments passed over. A line the writer did not finish may look whole
// but say less, so a last line without its '\n' is refused.
class HeadedLines {
public:
    enum class Result { Line, End, Bad };

    // `firstLine`: when the caller has already taken it from the source.
    HeadedLines(ByteSource& in, RecordingForm form, std::optional<std::string_view> firstLine = std::nullopt);

    // Whether `line` opens a recording of this form, of whatever version.
    static bool IsHeader(std::string_view line, std::string_view magic);

    // The next line of the body, valid until the next call; End where the
    // source ends; Bad with Reason() and the line it is about (ErrorLine()).
    Result Next(std::string_view& line);

    // The line last read.
    long long Number() const { return number_; }
    long long ErrorLine() const { return errorLine_; }
    std::uint32_t Seed() const { return seed_; }
    // The version the header named, once it has been read.
    int Version() const { return version_; }
    const std::string& Reason() const { return reason_; }
    // With Bad: the error is only where the file stops or a line passes the
    // reader's limit, not a line that says something wrong.
    bool CutShort() const { return cutShort_; }

private:
    enum class Stage { Header, Seed, Body };

    bool ReadLine(Result& result);
    Result Fail(long long line, std::string reason, bool cutShort = false);
    std::optional<std::string> CheckHeader(std::string_view line);
    std::optional<std::string> CheckSeed(std::string_view line);
    std::string CurrentHeader() const;

    LineReader lines_;
    RecordingForm form_;
    std::optional<std::string> firstLine_;
    Stage stage_ = Stage::Header;
    std::string line_;
    long long number_ = 0;
    std::uint32_t seed_ = 0;
    int version_ = 0;
    std::string reason_;
    long long errorLine_ = 0;
    bool cutShort_ = false;
};

}  // namespace tamblo::recording
