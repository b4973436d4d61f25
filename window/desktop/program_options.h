// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tamblo::window {

// An option the platform reads for itself (Qt's -platform NAME): accepted
// and skipped, so that it reaches the platform; not shown in --help. It may
// be typed with one dash or two, its value after '=' or in the next argument.
struct PlatformOption {
    std::string_view name;  // without dashes
    bool takesValue;
};

// What the program's command line asks for, read before any window opens so
// that --help, --version and a mistyped option never need a display. Plain
// C++: a port hands it the arguments as UTF-8. The grammar is tamblo-sim's
// too (recording::ParsedOptions); what the options mean together is decided
// here, and nowhere else.
//   tamblo [--replay FILE [--exit-state FILE]] [--record FILE [--overwrite]] [--seed N]
//   tamblo [options] FILE     (FILE alone is replayed, as with --replay FILE)
struct ProgramOptions {
    bool play = true;            // false: print, then stop with exitStatus
    int exitStatus = 0;          // 0 after --help and --version, 2 on a mistake
    std::string standardOutput;  // what --help and --version print
    std::string boxOutput;       // the same laid out for a box (BoxHelp)
    std::string errorLine;       // "tamblo: ... (try --help)" naming the mistake, ending in a newline
    std::string recordPath;      // --record FILE: record the game to FILE
    bool overwrite = false;      // --overwrite: FILE may be an existing file, replaced
    std::string replayPath;      // --replay FILE, or FILE alone: play the game in FILE back first
    std::string exitStatePath;   // --exit-state FILE: where a replay's final playfield goes
    std::optional<std::uint32_t> seed;  // --seed N: the game's random seed

    // `arguments` are those after the program's own name, as bytes (UTF-8
    // on Windows); `platform` the options the platform takes for itself;
    // `helpWords` the platform's own words for --help (Windows' /? and -?).
    static ProgramOptions Parse(std::span<const std::string> arguments,
                                std::span<const PlatformOption> platform = {},
                                std::span<const std::string_view> helpWords = {});
};

}  // namespace tamblo::window
