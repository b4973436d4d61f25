// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamblo::sim {

// One line of a simulator script.
struct ScriptCommand {
    enum class Kind { Nothing, Wait, Key, Press, Move, Notice };
    Kind kind = Kind::Nothing;
    std::int64_t first = 0;
    std::int64_t second = 0;
};

struct ParsedLine {
    ScriptCommand command;
    std::string error;  // empty when the line is good
};

// Blank lines and comment lines parse to Kind::Nothing. A bad line gives the
// reason in `error`, worded to follow "line N: ".
ParsedLine ParseScriptLine(std::string_view line);

}  // namespace tamblo::sim
