// SPDX-License-Identifier: MIT
#include "changed_boxes.h"

#include "box_geometry.h"

namespace tamblo::window {

// Gathers changed boxes until Clear(); a larger newcomer does not remove smaller ones it covers,
// so stored boxes may overlap.
void ChangedBoxes::Add(const Box& box)
{
    if (IsEmpty(box))
        return;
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
