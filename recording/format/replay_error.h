// SPDX-License-Identifier: MIT
#pragma once

#include <stdexcept>

namespace tamblo::recording {

// Stops a replay or a conversion: a bad line, or a game that does not go as
// recorded. what() is "line N: REASON".
class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The output could not be written (a full disk, a closed pipe).
class OutputError : public std::runtime_error {
public:
    OutputError() : std::runtime_error("error writing the output") {}
};

}  // namespace tamblo::recording
