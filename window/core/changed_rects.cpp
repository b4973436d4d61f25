// SPDX-License-Identifier: MIT
#include "core/changed_rects.h"

#include "core/rect_geometry.h"

namespace tamblo::window {

void ChangedRects::Add(const Rect& box)
{
    if (IsEmpty(box))
        return;
    // Runs before the room check, so a box already covered never enlarges the last rectangle, even
    // when all 16 are taken.
    for (std::size_t i = 0; i < count_; ++i)
        if (Inside(box, boxes_[i]))
            return;
    if (count_ == Room) {
        boxes_[Room - 1] = Union(boxes_[Room - 1], box);
        return;
    }
    boxes_[count_++] = box;
}

}  // namespace tamblo::window
