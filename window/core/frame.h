// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

#include "core/changed_rects.h"
#include "core/draw_step.h"

namespace tamblo::window {

// What the game window shows at one moment, as plain data: the draw steps in
// order (later ones cover earlier ones) and the rectangles that changed
// since the frame before. A port draws every step, clipped to what its
// platform asks it to repaint; a port that keeps its last picture (the web
// page's canvas) may repaint only `changed`.
class Frame {
public:
    // The background, four pictures, and the bar's backing, bar and two labels.
    static constexpr std::size_t MaxSteps = 9;

    void Add(const DrawStep& step)
    {
        assert(count_ < MaxSteps);
        steps_[count_++] = step;
    }

    std::size_t Size() const { return count_; }
    const DrawStep& operator[](std::size_t i) const { return steps_[i]; }
    const DrawStep* begin() const { return steps_.data(); }
    const DrawStep* end() const { return steps_.data() + count_; }

    ChangedRects changed;

private:
    std::array<DrawStep, MaxSteps> steps_{};
    std::size_t count_ = 0;
};

}  // namespace tamblo::window
