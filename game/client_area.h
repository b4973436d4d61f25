// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo {

// The game window's client area in logical pixels: what PlatformPort's
// ClientWidth and ClientHeight answer wherever the game runs, in a window
// (window/core/window_definition.h lays the window out on it) or under
// the simulator's virtual clock.
inline constexpr std::int32_t ClientAreaWidth = 370;
inline constexpr std::int32_t ClientAreaHeight = 392;

}  // namespace tamblo
