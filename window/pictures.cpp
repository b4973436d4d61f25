// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QBitmap>
#include <QImage>

// The pictures are compiled into this library; a static library has to
// register them itself.
static void RegisterPictures()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence a global function.
    Q_INIT_RESOURCE(assets);
}

namespace tamblo::window {
namespace {

// The bottom-left pixel picks the colour to drop: every pixel of exactly that colour turns clear,
// wherever it lies in the picture.
QPixmap WithBottomLeftColourClear(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    const QColor clear = image.pixelColor(0, image.height() - 1);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(clear.rgb(), Qt::MaskInColor)));
    return pixmap;
}

}  // namespace

// Paddle and skull are stretched to the given sizes, without keeping proportions or blending
// colours; ball and flame keep the size of their files. The QGuiApplication must exist first, as
// QPixmap needs it.
Pictures Pictures::Load(int paddleWidth, int paddleHeight, int skullSide)
{
    RegisterPictures();
    Pictures pictures;
    pictures.paddle = QPixmap::fromImage(QImage(QStringLiteral(":/pictures/paddle.bmp"))
                                             .scaled(paddleWidth, paddleHeight, Qt::IgnoreAspectRatio,
                                                     Qt::FastTransformation));
    pictures.ball = WithBottomLeftColourClear(QImage(QStringLiteral(":/pictures/ball.bmp")));
    pictures.skull = QPixmap::fromImage(QImage(QStringLiteral(":/pictures/skull.bmp"))
                                            .scaled(skullSide, skullSide, Qt::IgnoreAspectRatio,
                                                    Qt::FastTransformation));
    pictures.flame = QPixmap(QStringLiteral(":/pictures/flame.ico"));
    return pictures;
}

QIcon Pictures::ApplicationIcon()
{
    // Registered here too, so that the icon does not depend on Load having run.
    RegisterPictures();
    return QIcon(QStringLiteral(":/pictures/tamblo.ico"));
}

}  // namespace tamblo::window
