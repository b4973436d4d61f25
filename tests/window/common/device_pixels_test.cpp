// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/device_pixels.h"
#include "core/window_definition.h"

namespace tamblo::window {
namespace {

// The client area at each usual density, and the page's awkward zooms whose
// products land a hair above a whole number.
struct AreaCase {
    double scale;
    int width, height;  // device pixels
};

class Area : public ::testing::TestWithParam<AreaCase> {};

TEST_P(Area, IsTheLogicalSizeScaledAndRoundedUp)
{
    const DevicePixels pixels(GetParam().scale);
    EXPECT_EQ(pixels.Covering(ClientWidth), GetParam().width);
    EXPECT_EQ(pixels.Covering(ClientHeight), GetParam().height);
}

INSTANTIATE_TEST_SUITE_P(DevicePixels, Area,
                         ::testing::Values(AreaCase{1.0, 370, 392}, AreaCase{1.25, 463, 490},
                                           AreaCase{1.5, 555, 588}, AreaCase{1.75, 648, 686},
                                           AreaCase{2.0, 740, 784}, AreaCase{1.1, 407, 432},
                                           AreaCase{0.9, 333, 353}, AreaCase{110.0 / 96, 424, 450}));

// Where one logical column starts, ends and is found again, at 175 %.
struct ColumnCase {
    int logical;
    int start;     // its first device column
    int edge;      // its left edge as the copy to the screen takes it
    int device;    // a device column...
    int under;     // ...and the logical column under it
    int covering;  // the logical columns it takes to reach `device`
};

class Column : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(Column, FallsOnTheDevicePixelsItCovers)
{
    const DevicePixels pixels(1.75);
    const ColumnCase& c = GetParam();
    EXPECT_EQ(pixels.Start(c.logical), c.start);
    EXPECT_EQ(pixels.Edge(c.logical, ClientWidth), c.edge);
    EXPECT_EQ(pixels.LogicalAt(c.device), c.under);
    EXPECT_EQ(pixels.LogicalCovering(c.device), c.covering);
}

// 369 × 1.75 = 645.75: the last column starts at 645. The area's far edge,
// 647.5, is rounded up to 648 so that the last logical column reaches the
// last device one, half covered.
INSTANTIATE_TEST_SUITE_P(DevicePixels, Column,
                         ::testing::Values(ColumnCase{0, 0, 0, 0, 0, 0}, ColumnCase{1, 1, 1, 1, 0, 1},
                                           ColumnCase{4, 7, 7, 7, 4, 4}, ColumnCase{369, 645, 645, 646, 369, 370},
                                           ColumnCase{370, 647, 648, 647, 369, 370}));

}  // namespace
}  // namespace tamblo::window
