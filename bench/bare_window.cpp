// SPDX-License-Identifier: MIT
// The yardstick for the game window's memory: a bare Qt Widgets window that
// draws what the game draws and nothing more. It has the game's size, loads
// the same four pictures the same way (from resources compiled in, scaled and
// masked alike), paints them and the bottom bar with its label in the game's
// font, and moves them on a 20 ms timer, repainting only what moved. It has
// none of the game: no rules, no recording, no message boxes.
// tools/measure-game.sh runs it beside the game and prints the difference.
//   bare_window
#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "game/playfield.h"
#include "core/window_definition.h"

namespace {

using tamblo::window::Rect;
using tamblo::window::Rgb;

QColor Colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QRect RectOf(Rect box)
{
    return QRect(box.left, box.top, box.width, box.height);
}

QImage Read(const char* path)
{
    QImageReader reader(QString::fromUtf8(path));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "bare_window: cannot load %s: %s\n", path, qPrintable(reader.errorString()));
        std::exit(1);
    }
    return image;
}

QPixmap Scaled(const char* path, int width, int height)
{
    return QPixmap::fromImage(Read(path).scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QPixmap Masked(const char* path)
{
    const QImage image = Read(path);
    QPixmap pixmap = QPixmap::fromImage(image);
    const QColor clear = image.pixelColor(0, image.height() - 1);
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(clear.rgb(), Qt::MaskInColor)));
    return pixmap;
}

// A picture that bounces around the playfield, a few pixels a tick.
struct Mover {
    QPixmap picture;
    QPoint at;
    QPoint step;
};

QRect RectOf(const Mover& mover)
{
    return QRect(mover.at, mover.picture.size());
}

void Move(Mover& mover, const QRect& field)
{
    mover.at += mover.step;
    if (mover.at.x() < field.left() || mover.at.x() + mover.picture.width() > field.right())
        mover.step.setX(-mover.step.x());
    if (mover.at.y() < field.top() || mover.at.y() + mover.picture.height() > field.bottom())
        mover.step.setY(-mover.step.y());
}

class BareWindow : public QWidget {
public:
    BareWindow()
    {
        using namespace tamblo::window;
        const tamblo::Playfield start;
        setWindowTitle(QStringLiteral("Bare window"));
        setFixedSize(ClientWidth, ClientHeight);
        QFont font(QString::fromUtf8(FontFamily));
        font.setPixelSize(FontPixelHeight);
        setFont(font);
        setAttribute(Qt::WA_OpaquePaintEvent);
        movers_[0] = {Scaled(":/bare/paddle.bmp", start.Board.Width, start.Board.Height),
                      {start.Board.Left, start.Board.Top}, {3, 0}};
        movers_[1] = {Masked(":/bare/ball.bmp"), {start.Ball.Left, start.Ball.Top}, {2, -3}};
        movers_[2] = {Scaled(":/bare/skull.bmp", SkullSide, SkullSide), {start.Image1.Left, start.Image1.Top}, {1, 1}};
        movers_[3] = {QPixmap::fromImage(Read(":/bare/flame.ico")), {start.Image2.Left, start.Image2.Top}, {0, 2}};
        barWidth_ = start.Panel2.Width;
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(start.Timer1.Interval());
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        using namespace tamblo::window;
        QPainter painter(this);
        painter.fillRect(event->rect(), Colour(Background));
        for (const Mover& mover : movers_)
            painter.drawPixmap(mover.at, mover.picture);
        painter.fillRect(RectOf(Panel1), Colour(Panel1Colour));
        DrawLabel(painter, RectOf(Panel1), Label2Colour);
        const QRect bar(Panel1.left, Panel1.top, barWidth_, Panel1.height);
        if (!bar.isEmpty()) {
            painter.fillRect(bar, Colour(Panel2Colour));
            DrawLabel(painter, bar, Label1Colour);
        }
    }

private:
    void DrawLabel(QPainter& painter, const QRect& panel, Rgb colour) const
    {
        using namespace tamblo::window;
        const QRect label(panel.left() + LabelRect.left, panel.top() + LabelRect.top, LabelRect.width, LabelRect.height);
        painter.save();
        painter.setClipRect(panel, Qt::IntersectClip);
        painter.setPen(Colour(colour));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, address_);
        painter.restore();
    }

    // Each picture moves and is repainted where it was and where it is; the
    // bar shrinks and grows back, as the skull's strength does.
    void Tick()
    {
        using namespace tamblo::window;
        const QRect field(0, 0, ClientWidth, Panel1.top);
        for (Mover& mover : movers_) {
            const QRect before = RectOf(mover);
            Move(mover, field);
            update(before.united(RectOf(mover)));
        }
        if (++ticks_ % 50 == 0) {
            barWidth_ = barWidth_ > 10 ? barWidth_ - 10 : ClientWidth;
            update(RectOf(Panel1));
        }
    }

    Mover movers_[4];
    int barWidth_ = 0;
    long ticks_ = 0;
    QTimer timer_;
    const QString address_ = QString::fromUtf8(tamblo::window::MakersAddress);
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        std::fprintf(stderr, "bare_window: takes no arguments\n");
        return 2;
    }
    // As the game runs on X11 (see its start-up).
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return QApplication::exec();
}
