// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "game/playfield.h"

namespace tamblo::window {

// Writes the playfield to `path` as one line of state words, as a
// recording's end line carries them, so that a test can compare where a
// replay left the game with where tamblo-sim leaves it. The one-line reason
// when it cannot.
std::optional<std::string> WriteStateLine(const std::string& path, const Playfield& pf);

}  // namespace tamblo::window
