// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamblo::fuzz {

// Room for the printout of any recording the fuzzer tries: one line per event.
inline constexpr std::size_t MaxRecordingOutputLines = 200'000;

struct RecordingRun {
    enum class End { Replayed, Refused, OutputFull };
    End end = End::Replayed;
    std::size_t outputLines = 0;
    std::size_t eventsRead = 0;  // by the window's reader, which reads it whole
    std::string fault;           // empty unless the reader or a replay misbehaved
};

// Feeds `bytes` to both readers of recordings: tamblo-sim's replay, event by
// event (which must end, with one printable error line when it refuses), and
// the window's reader, which reads the whole before playing (which must agree
// that the input is good or say why, also in one printable line).
RecordingRun RunFuzzRecording(std::string_view bytes);

}  // namespace tamblo::fuzz
