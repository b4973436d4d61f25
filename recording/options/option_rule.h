// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tamblo::recording {

// One option a program takes on its command line, as ParsedOptions reads it.
struct OptionRule {
    enum class Takes { Nothing, Value };

    std::string_view name;         // the long form, without dashes: "seed" for --seed
    char letter = '\0';            // the short form (-h), or none
    Takes takes = Takes::Nothing;  // a value after '=' or in the next argument
    // The platform's own (Qt's -platform NAME): typed with one dash or two,
    // read here only to be stepped over, and left in argv for the platform.
    bool platformOwn = false;
    // A word of the platform's own that gives this option too, typed exactly
    // so (Windows' /? for help); none on Linux.
    std::string_view spelling = {};
};

}  // namespace tamblo::recording
