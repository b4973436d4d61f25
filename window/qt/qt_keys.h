// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo::window {

// The Windows virtual-key code of a Qt key (Qt::Key), as the game's controls
// expect it; 0, which the game ignores, for keys that have none.
std::uint16_t VirtualKeyFromQt(int qtKey);

}  // namespace tamblo::window
