// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/playfield.h"

namespace tamblo::recording {

// A 64-bit FNV-1a hash of every member of the playfield, in declaration
// order: each sprite's Left, Top, Width, Height (4 bytes each, little-endian)
// and Visible (1 byte), the five timers' Enabled flags (1 byte each), then
// BallAngle and BallTicks (8 bytes each), BallOriginX and BallOriginY (4 bytes
// each) and TargetHeading (1 byte). Two playfields with the same check value
// are, for any practical purpose, the same game.
std::uint64_t PlayfieldCheck(const Playfield& pf);

}  // namespace tamblo::recording
