// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QBitmap>
#include <QImage>
#include <QImageReader>
#include <utility>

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
    static constexpr std::pair<const char*, const char*> Names[] = {
        {"paddle", "the paddle"}, {"ball", "the ball"},   {"skull", "the skull"},
        {"flame", "the flame"},   {"tamblo", "the game's icon"},
    };
    const QString file = path.section(QLatin1Char('/'), -1);
    for (const auto& [start, words] : Names)
        if (file.startsWith(QLatin1String(start)))
            return QString::fromLatin1(words);
    return QLatin1Char('\'') + file + QLatin1Char('\'');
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
Pictures Pictures::Load(int paddleWidth, int paddleHeight, int skullSide)
{
    Pictures pictures;
    pictures.paddle = QPixmap::fromImage(ReadSized(QStringLiteral(":/pictures/paddle-105x15.bmp"),
                                                   QSize(paddleWidth, paddleHeight)));
    pictures.ball = WithBottomLeftColourClear(Read(QStringLiteral(":/pictures/ball.bmp")));
    pictures.skull = QPixmap::fromImage(ReadSized(QStringLiteral(":/pictures/skull-79x79.bmp"),
                                                  QSize(skullSide, skullSide)));
    pictures.flame = QPixmap::fromImage(Read(QStringLiteral(":/pictures/flame.ico")));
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
