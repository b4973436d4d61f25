// SPDX-License-Identifier: MIT
#pragma once

#include "sprite.h"
#include "window_definition.h"

namespace tamblo::window {

// Rectangles of the client area, as the repaints and the frame use them.
Box BoxOf(const Sprite& sprite);
bool IsEmpty(const Box& box);
bool Overlap(const Box& a, const Box& b);
// Whether every pixel of `inner` lies in `outer`.
bool Inside(const Box& inner, const Box& outer);
// The smallest rectangle over both.
Box Union(const Box& a, const Box& b);

}  // namespace tamblo::window
