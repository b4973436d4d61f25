// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace tamblo::window::web {

// The compact form of the whole `recording`, as `tamblo-sim --compact`
// writes it, into `compact`: what a link to the game carries. The reason
// when it cannot be made, otherwise nothing.
std::optional<std::string> CompactCopy(std::string recording, std::string& compact);

}  // namespace tamblo::window::web
