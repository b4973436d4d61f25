// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamblo::fuzz {

// How much one fuzzed recording may print, and how long its one-line error
// may be (a divergence quotes two sets of state words).
inline constexpr std::size_t MaxRecordingOutputLines = 6'000;
inline constexpr std::size_t MaxReplayErrorLength = 1024;

struct RecordingRun {
    enum class End { Finished, Refused, OutputFull };
    End end = End::Finished;
    std::size_t outputLines = 0;
    std::string error;   // the replay's "line N: REASON" when refused
    std::string fault;   // empty unless the reader or the replay misbehaved
};

// Replays `bytes` as a recorded game, as tamblo-sim replays a recording.
RecordingRun RunFuzzRecording(std::string_view bytes);

}  // namespace tamblo::fuzz
