// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/playfield.h"

namespace tamblo::sim {

// Room for one report line, whatever the numbers in it.
inline constexpr std::size_t MaxReportLength = 512;

// Writes "T WHAT board=.. ball=.. .. timers=EEEEE\n" into `buffer` and returns
// its length. No allocation: this runs once per simulated event.
std::size_t FormatReport(char* buffer, std::int64_t time, std::string_view what, const Playfield& pf);

// "T VERB TEXT\n": a message opened or closed.
std::string NoticeReport(std::int64_t time, std::string_view verb, std::string_view text);

}  // namespace tamblo::sim
