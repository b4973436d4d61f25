// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/window_definition.h"

namespace tamblo::window::web {

// Where a text step is drawn and what clips it, as the page reads them from
// the game's memory: the numbers of its rectangle, then of its clip.
struct TextPlace {
    std::int32_t left, top, width, height;
    std::int32_t clipLeft, clipTop, clipWidth, clipHeight;

    static TextPlace Of(const Rect& rect, const Rect& clip)
    {
        return {rect.left, rect.top, rect.width, rect.height, clip.left, clip.top, clip.width, clip.height};
    }
};
inline constexpr int TextPlaceNumbers = sizeof(TextPlace) / sizeof(std::int32_t);

}  // namespace tamblo::window::web
