// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>

namespace tamblo::window {

// How the game's logical pixels fall on a screen with `scale` device pixels
// to each logical one (1.25 at 120 dpi, a page's devicePixelRatio), written
// once so that every port rounds alike. The client area is the logical size
// scaled and rounded up, so that no logical pixel is cut; a logical pixel
// starts at its scaled edge rounded down. Products within Tolerance of a
// whole number count as that number: 370 × 1.1 is 407, not 407.00000000000006
// rounded up to 408.
class DevicePixels {
public:
    static constexpr double Tolerance = 1e-6;

    explicit DevicePixels(double scale) : scale_(scale) {}

    double Scale() const { return scale_; }

    // The device pixels that `logical` logical pixels cover: ceil(logical × scale).
    int Covering(int logical) const { return static_cast<int>(std::ceil(logical * scale_ - Tolerance)); }

    // The device column (or row) where logical column `logical` starts:
    // floor(logical × scale).
    int Start(int logical) const { return static_cast<int>(std::floor(logical * scale_ + Tolerance)); }

    // The device edge of logical column `logical` in an area `extent` logical
    // pixels wide: where the column starts, but the area's own far edge is
    // where the rounded-up area ends. At 125 % or 175 % the area's last device
    // column holds only part of a logical pixel, and the last logical column
    // must reach it, or nothing would ever paint it.
    int Edge(int logical, int extent) const { return logical >= extent ? Covering(extent) : Start(logical); }

    // The logical pixel under device pixel `device`: floor(device / scale).
    int LogicalAt(int device) const { return static_cast<int>(std::floor(device / scale_ + Tolerance)); }

    // The logical pixels needed to cover `device` device pixels:
    // ceil(device / scale).
    int LogicalCovering(int device) const { return static_cast<int>(std::ceil(device / scale_ - Tolerance)); }

private:
    double scale_;
};

}  // namespace tamblo::window
