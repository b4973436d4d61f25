// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::recording {

// "line N: REASON": where in a script or a recording something is wrong, as
// the reader, a replay and tamblo-sim all say it.
std::string AtLine(long long line, std::string_view reason);

}  // namespace tamblo::recording
