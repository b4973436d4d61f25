// SPDX-License-Identifier: MIT
#include "core/rect_geometry.h"

#include <algorithm>

namespace tamblo::window {

// Works on boxes in whole pixels whose right and bottom edges lie just outside them: a box covers
// left up to, but not including, left + width.
Rect RectOf(const Sprite& sprite)
{
    return {sprite.Left, sprite.Top, sprite.Width, sprite.Height};
}

bool IsEmpty(const Rect& box)
{
    return box.width <= 0 || box.height <= 0;
}

bool Overlap(const Rect& a, const Rect& b)
{
    // Strict comparisons leave out boxes that only touch: one covering 0 to 4 and one starting at
    // 5 share no pixel.
    return !IsEmpty(a) && !IsEmpty(b) && a.left < b.left + b.width && b.left < a.left + a.width
        && a.top < b.top + b.height && b.top < a.top + a.height;
}

bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top
        && inner.left + inner.width <= outer.left + outer.width && inner.top + inner.height <= outer.top + outer.height;
}

Rect Union(const Rect& a, const Rect& b)
{
    // An empty box's corner still counts here, so ShowSpriteChange calls this only after Overlap,
    // which is false for empty boxes.
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

Rect BarRect(std::int32_t width)
{
    return {Panel1.left, Panel1.top, std::clamp(width, 0, Panel1.width), Panel1.height};
}

}  // namespace tamblo::window
