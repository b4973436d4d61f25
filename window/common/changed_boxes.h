// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "window_definition.h"

namespace tamblo::window {

// The rectangles of the client area that changed, in a fixed room (no heap
// in a timer tick). A rectangle inside one already there adds nothing. When
// the room is full, the rest is merged into the last one, so nothing that
// changed is ever dropped: a larger repaint, never a missing one.
class ChangedBoxes {
public:
    static constexpr std::size_t Room = 16;

    void Add(const Box& box);
    void Clear() { count_ = 0; }

    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    const Box& operator[](std::size_t i) const { return boxes_[i]; }
    const Box* begin() const { return boxes_.data(); }
    const Box* end() const { return boxes_.data() + count_; }

private:
    std::array<Box, Room> boxes_{};
    std::size_t count_ = 0;
};

}  // namespace tamblo::window
