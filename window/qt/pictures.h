// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <stdexcept>

#include "core/draw_step.h"

namespace tamblo::window {

// A picture the program carries could not be read: a damaged resource, or
// a missing image-format plugin. The message names the picture in words and
// says that the installation looks broken.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The four pictures of the playfield, ready to draw at their sprites' places,
// and the application's icon.
struct Pictures {
    QPixmap paddle;  // at the paddle's size: the file comes stretched
    QPixmap ball;    // white, its bottom-left pixel's colour, is see-through
    QPixmap skull;   // at the skull's size: the file comes stretched
    QPixmap flame;   // natural size, through its mask

    const QPixmap& Of(Picture picture) const;

    // Both throw PictureError when a picture cannot be read, or is not of
    // its defined size (picture_definition.h).
    static Pictures Load();
    static QIcon ApplicationIcon();
    // One picture, by its resource path; for the two above and for tests.
    static QImage Read(const QString& path);
    // The same, and it must be `size`.
    static QImage ReadSized(const QString& path, QSize size);
};

}  // namespace tamblo::window
