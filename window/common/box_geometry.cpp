// SPDX-License-Identifier: MIT
#include "box_geometry.h"

#include <algorithm>

namespace tamblo::window {

// Rectangle arithmetic for repaints, on boxes whose right and bottom edges (left + width, top +
// height) lie just outside them.
Box BoxOf(const Sprite& sprite)
{
    return {sprite.Left, sprite.Top, sprite.Width, sprite.Height};
}

bool IsEmpty(const Box& box)
{
    return box.width <= 0 || box.height <= 0;
}

bool Overlap(const Box& a, const Box& b)
{
    // Strict comparisons: boxes at x 0 to 10 and 10 to 20 only touch, and do not overlap.
    return !IsEmpty(a) && !IsEmpty(b) && a.left < b.left + b.width && b.left < a.left + a.width
        && a.top < b.top + b.height && b.top < a.top + a.height;
}

bool Inside(const Box& inner, const Box& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top
        && inner.left + inner.width <= outer.left + outer.width && inner.top + inner.height <= outer.top + outer.height;
}

Box Union(const Box& a, const Box& b)
{
    // Empty boxes are not skipped here and would stretch the result, so callers drop them first.
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace tamblo::window
