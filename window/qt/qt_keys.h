// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>
#include <cstdint>

namespace tamblo::window {

// The Windows virtual-key code of a Qt key (Qt::Key), as the game's controls
// expect it; 0, which the game ignores, for keys that have none. Qt tells
// the keypad's + and - from the main keyboard's only by Qt::KeypadModifier.
std::uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers = {});

}  // namespace tamblo::window
