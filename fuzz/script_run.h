// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tamblo::fuzz {

// How much of a game one fuzzed script may cover, so that fuzzing spends
// its time on parsing and on the rules rather than on long waits.
inline constexpr std::int64_t MaxScriptMs = 60'000;           // a minute of play: time to win
inline constexpr std::int64_t MaxNoticeMs = 20'000;           // one message held open
inline constexpr std::size_t MaxScriptOutputLines = 6'000;    // messages nested in messages
// Longer than any error the parser words, however hostile the line.
inline constexpr std::size_t MaxErrorLength = 256;

struct ScriptRun {
    enum class End { Script, LineTooLong, TimeUp, OutputFull };
    End end = End::Script;
    std::size_t commands = 0;     // good lines, run
    std::size_t badLines = 0;     // lines the parser refused, skipped
    std::size_t outputLines = 0;
    std::string fault;            // empty unless the parser or simulator misbehaved
};

// Runs `bytes` as a simulator script with seed 1, a line at a time: each
// line through the parser, each good command through the simulation. Unlike
// tamblo-sim, a bad line is skipped rather than ending the run, so that a
// mutation that spoils one line still reaches the rules; its error text is
// checked instead. Waits and messages are cut to the limits above.
ScriptRun RunFuzzScript(std::string_view bytes);

}  // namespace tamblo::fuzz
