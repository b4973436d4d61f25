// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace tamblo {

// One rectangle of the playfield in client coordinates: x grows to the right,
// y grows downwards, the origin is the top-left corner of the client area.
// Nothing clamps it: the ball and the flame may stand outside the window.
struct Sprite {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Visible = true;
};

}  // namespace tamblo
