// SPDX-License-Identifier: MIT
#pragma once

#include "core/changed_rects.h"
#include "core/frame.h"
#include "game/rules.h"

namespace tamblo::window {

// The one place that decides what the game window shows: the playfield laid
// out by the window's definition, as a frame every port draws alike.
//
// The silver background first; then the pictures that are visible, each
// covering the ones before: the paddle, the ball, the skull, the flame; then
// the bottom bar over every picture: the yellow backing with its black
// label, and the black strength bar, as wide as the skull's strength (none
// at 0, never past the backing), with its lime label. Each label is clipped
// to its own panel, so the lime text shrinks away with the bar and the two
// read as one line.
Frame BuildFrame(const Playfield& pf, const ChangedRects& changed);

}  // namespace tamblo::window
