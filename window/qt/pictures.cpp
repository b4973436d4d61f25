// SPDX-License-Identifier: MIT
#include "qt/pictures.h"

#include <QBitmap>
#include <QImage>
#include <QImageReader>
#include <utility>

#include "core/picture_definition.h"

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

// Which picture, in words a player knows, by its file's name: its path is
// inside the program, and means nothing to anyone outside it.
QString InWords(const QString& path)
{
    const QString file = path.section(QLatin1Char('/'), -1);
    for (int n = 0; n < PictureCount; ++n)
        if (file.startsWith(QLatin1String(PictureNames[static_cast<std::size_t>(n)])))
            return QString::fromLatin1(DefinitionOf(static_cast<Picture>(n)).words);
    if (file.startsWith(QLatin1String("tamblo")))
        return QStringLiteral("the game's icon");
    return QLatin1Char('\'') + file + QLatin1Char('\'');
}

QImage ReadDefined(const QString& path, Picture picture)
{
    const PictureDefinition& defined = DefinitionOf(picture);
    return Pictures::ReadSized(path, QSize(defined.width, defined.height));
}

}  // namespace

QImage Pictures::ReadSized(const QString& path, QSize size)
{
    QImage image = Read(path);
    if (image.size() != size)
        throw PictureError(QStringLiteral("the picture of %1 is %2 x %3, not %4 x %5; the installation looks broken")
                               .arg(InWords(path))
                               .arg(image.width())
                               .arg(image.height())
                               .arg(size.width())
                               .arg(size.height())
                               .toStdString());
    return image;
}

QImage Pictures::Read(const QString& path)
{
    RegisterPictures();
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("cannot load the picture of %1: %2; the installation looks broken")
                               .arg(InWords(path), reader.errorString())
                               .toStdString());
    return image;
}

// The paddle and the skull come stretched to the size they are shown at
// (tools/make-pictures.py), so that every port draws the same pixels.
Pictures Pictures::Load()
{
    static_assert(DefinitionOf(Picture::Ball).clearBottomLeftColour);
    Pictures pictures;
    pictures.paddle = QPixmap::fromImage(ReadDefined(QStringLiteral(":/pictures/paddle-105x15.bmp"), Picture::Paddle));
    pictures.ball = WithBottomLeftColourClear(ReadDefined(QStringLiteral(":/pictures/ball.bmp"), Picture::Ball));
    pictures.skull = QPixmap::fromImage(ReadDefined(QStringLiteral(":/pictures/skull-79x79.bmp"), Picture::Skull));
    pictures.flame = QPixmap::fromImage(ReadDefined(QStringLiteral(":/pictures/flame.ico"), Picture::Flame));
    return pictures;
}

const QPixmap& Pictures::Of(Picture picture) const
{
    switch (picture) {
    case Picture::Paddle: return paddle;
    case Picture::Ball: return ball;
    case Picture::Skull: return skull;
    case Picture::Flame: return flame;
    }
    return paddle;
}

QIcon Pictures::ApplicationIcon()
{
    return QIcon(QPixmap::fromImage(Read(QStringLiteral(":/pictures/tamblo.ico"))));
}

}  // namespace tamblo::window
