// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamblo::fuzz {

// Room for the whole recording any compact one the fuzzer tries expands to.
inline constexpr std::size_t MaxExpandedBytes = 4u << 20;

struct CompactRun {
    enum class End { Expanded, Refused, OutputFull };
    End end = End::Expanded;
    std::size_t expandedBytes = 0;
    std::string fault;  // empty unless the expansion or the compaction misbehaved
};

// Feeds `bytes` to tamblo-sim's expansion of a compact recording, which must
// end, with one printable error line when it refuses. What it expands must
// be a recording that compacts again, and that compact form must expand to
// the same bytes.
CompactRun RunFuzzCompact(std::string_view bytes);

}  // namespace tamblo::fuzz
