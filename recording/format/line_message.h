// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::recording {

// "line N: REASON": where in a script or a recording something is wrong, as
// the reader, a replay and tamblo-sim all say it.
std::string AtLine(long long line, std::string_view reason);

// "'PATH': MESSAGE": the same, said of a file, its name quoted whole, so that
// a player with several files open knows which one is meant.
std::string InFile(std::string_view path, std::string_view message);

// "standard input: MESSAGE": the same, said of what was piped or typed in.
std::string InStandardInput(std::string_view message);

}  // namespace tamblo::recording
