// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "core/window_definition.h"

namespace tamblo::window {

// The rectangles of the client area that changed, in a fixed room (no heap
// in a timer tick). A rectangle inside one already there adds nothing. When
// the room is full, the rest is merged into the last one, so nothing that
// changed is ever dropped: a larger repaint, never a missing one.
class ChangedRects {
public:
    static constexpr std::size_t Room = 16;

    void Add(const Rect& box);
    void Clear() { count_ = 0; }

    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    const Rect& operator[](std::size_t i) const { return boxes_[i]; }
    const Rect* begin() const { return boxes_.data(); }
    const Rect* end() const { return boxes_.data() + count_; }

private:
    std::array<Rect, Room> boxes_{};
    std::size_t count_ = 0;
};

}  // namespace tamblo::window
