// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QBitmap>
#include <QImage>
#include <QImageReader>

// The pictures are compiled into this library; a static library has to
// register them itself.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(assets);
}

namespace tamblo::window {
namespace {

QPixmap WithBottomLeftColourClear(const QImage& image)
{
    QPixmap pixmap = QPixmap::fromImage(image);
    const QColor clear = image.pixelColor(0, image.height() - 1);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(clear.rgb(), Qt::MaskInColor)));
    return pixmap;
}

}  // namespace

QImage Pictures::Read(const QString& path)
{
    RegisterPictures();
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("cannot load the picture %1: %2").arg(path, reader.errorString()).toStdString());
    return image;
}

Pictures Pictures::Load(int paddleWidth, int paddleHeight, int skullSide)
{
    Pictures pictures;
    pictures.paddle = QPixmap::fromImage(Read(QStringLiteral(":/pictures/paddle.bmp"))
                                             .scaled(paddleWidth, paddleHeight, Qt::IgnoreAspectRatio,
                                                     Qt::FastTransformation));
    pictures.ball = WithBottomLeftColourClear(Read(QStringLiteral(":/pictures/ball.bmp")));
    pictures.skull = QPixmap::fromImage(Read(QStringLiteral(":/pictures/skull.bmp"))
                                            .scaled(skullSide, skullSide, Qt::IgnoreAspectRatio,
                                                    Qt::FastTransformation));
    pictures.flame = QPixmap::fromImage(Read(QStringLiteral(":/pictures/flame.ico")));
    return pictures;
}

QIcon Pictures::ApplicationIcon()
{
    return QIcon(QPixmap::fromImage(Read(QStringLiteral(":/pictures/tamblo.ico"))));
}

}  // namespace tamblo::window
