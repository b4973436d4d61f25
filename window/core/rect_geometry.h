// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/sprite.h"
#include "core/window_definition.h"

namespace tamblo::window {

// Rectangles of the client area, as the repaints and the frame use them.
Rect RectOf(const Sprite& sprite);
bool IsEmpty(const Rect& box);
bool Overlap(const Rect& a, const Rect& b);
// Whether every pixel of `inner` lies in `outer`.
bool Inside(const Rect& inner, const Rect& outer);
// The smallest rectangle over both.
Rect Union(const Rect& a, const Rect& b);
// The strength bar at `width` (Panel2.Width): on its backing, from its left
// end, never outside it.
Rect BarRect(std::int32_t width);

}  // namespace tamblo::window
