// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "recorded_event.h"

namespace tamblo::recording {

// A recording read in full before it is played, so that a bad line is found
// before the game starts and a replay reads nothing while it runs.
struct WholeRecording {
    std::uint32_t seed = 0;
    std::vector<RecordedEvent> events;  // every good event, up to an error
    std::string error;                  // "line N: REASON"; empty when the whole is good
    bool cutShort = false;              // the error is only a missing end
};

// More events than this (over a day of play) are refused rather than held.
inline constexpr std::size_t MaxWholeEvents = 10'000'000;

WholeRecording ReadWholeRecording(std::istream& in);

}  // namespace tamblo::recording
