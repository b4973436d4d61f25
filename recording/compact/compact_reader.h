// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_source.h"
#include "compact/compact_line.h"
#include "format/headed_lines.h"

namespace tamblo::recording {

// Reads the compact form of a recording, one line at a time, and holds it to
// the format: the header, the seed, FormCreate first and once, 'end' last and
// nothing after it. What the lines mean together (which timer runs, when a
// message is open) only the rules can tell; the expansion checks that.
class CompactReader {
public:
    enum class Status { Event, Finished, Bad };

    explicit CompactReader(ByteSource& in);
    // When the caller has already taken the first line from the source.
    CompactReader(ByteSource& in, std::string_view firstLine);

    // Whether `line` opens a compact recording, of whatever version.
    static bool IsHeader(std::string_view line);

    Status Next(CompactEvent& event);

    // "line N: REASON" once Next has returned Bad.
    const std::string& Error() const { return error_; }
    std::uint32_t Seed() const { return lines_.Seed(); }
    // The version the header named.
    int Version() const { return lines_.Version(); }
    // The line of the last event read.
    long long Line() const { return lines_.Number(); }

private:
    enum class Stage { FormCreate, Events, Ended };

    Status Fail(long long line, std::string reason);
    std::optional<std::string> CheckOrder(const CompactEvent& event);
    bool FollowPointer(CompactEvent& event);

    HeadedLines lines_;
    Stage stage_ = Stage::FormCreate;
    std::string error_;
    PointerPlace pointer_;
};

}  // namespace tamblo::recording
