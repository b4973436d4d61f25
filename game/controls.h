// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/platform_port.h"
#include "game/playfield.h"

namespace tamblo {

// Windows virtual-key codes the game answers to.
inline constexpr std::uint16_t KeyEnter = 13;
inline constexpr std::uint16_t KeyLeft = 37;
inline constexpr std::uint16_t KeyRight = 39;

// Once, when the window has been created and before it is shown (the
// random numbers are seeded by then: Game).
void FormCreate(Playfield& pf, PlatformPort& port);

// Arrows move the paddle 10 pixels, Enter launches; every other key does nothing.
void FormKeyDown(Playfield& pf, std::uint16_t key);

// Any mouse button launches; where it was pressed does not matter.
void FormMouseDown(Playfield& pf);

// The paddle follows the pointer's x; y is not used.
void FormMouseMove(Playfield& pf, std::int32_t x, std::int32_t y);

}  // namespace tamblo
