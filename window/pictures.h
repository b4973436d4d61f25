// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>

namespace tamblo::window {

// The four pictures of the playfield, ready to draw at their sprites' places,
// and the application's icon.
struct Pictures {
    QPixmap paddle;  // stretched to the paddle, nearest pixel
    QPixmap ball;    // white, its bottom-left pixel's colour, is see-through
    QPixmap skull;   // scaled to a square that fits the skull's box
    QPixmap flame;   // natural size, through its mask

    static Pictures Load(int paddleWidth, int paddleHeight, int skullSide);
    static QIcon ApplicationIcon();
};

}  // namespace tamblo::window
