// SPDX-License-Identifier: MIT
#include "main.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <exception>

#include "event_delivery.h"
#include "virtual_keys.h"
#include "window_definition.h"

using namespace tamblo;
using namespace tamblo::window;
using tamblo::recording::EventKind;
using tamblo::recording::GameEvent;

namespace {

QColor Colour(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QRect RectOf(const Sprite& s)
{
    return QRect(s.Left, s.Top, s.Width, s.Height);
}

QRect RectOf(Box box)
{
    return QRect(box.left, box.top, box.width, box.height);
}

bool SamePlace(const Sprite& a, const Sprite& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
        && a.Visible == b.Visible;
}

std::int32_t ClientCoordinate(int value)
{
    return std::clamp(value, -32768, 32767);  // the game takes 16-bit coordinates
}

MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    case Qt::MiddleButton: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent, EventTap* tap)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      tap_(tap),
      port_(*this, tap),
      timers_(pf_, [this](int n) { Timer(n); }),
      pictures_(Pictures::Load(pf_.Board.Width, pf_.Board.Height, SkullSide)),
      address_(QString::fromUtf8(MakersAddress))
{
    setWindowTitle(QString::fromUtf8(Caption));
    setWindowIcon(Pictures::ApplicationIcon());
    setFixedSize(ClientWidth, ClientHeight);
    QFont font(QString::fromUtf8(FontFamily));
    font.setPixelSize(FontPixelHeight);
    setFont(font);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted below
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    timers_.SetPaused(PlayerHeld());
    Run([this] { timers_.ArmEnabled(); });
    Deliver({EventKind::FormCreate});
}

void TForm1::ResumeTimers()
{
    timers_.SetPaused(false);
    Run([this] { timers_.ArmEnabled(); });
}

void TForm1::Timer(int n)
{
    Deliver({EventKind::Timer, n});
}

void TForm1::Deliver(const GameEvent& event)
{
    Run([this, &event] {
        if (tap_)
            tap_->Reaching(event, pf_);
        recording::DeliverEvent(event, pf_, port_);
    });
    if (event.kind == EventKind::Timer)
        emit TimerFired(event.number);
}

// Every event of the game runs through here: an error that escapes a handler
// is reported in a box and the game goes on; then whatever moved is repainted.
template <typename Handler> void TForm1::Run(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
    ShowChanges();
}

void TForm1::ReportError(const char* text)
{
    LetGoOfTheMouse();
    QMessageBox::critical(this, QString::fromUtf8(ApplicationTitle), QString::fromUtf8(text));
}

void TForm1::PrepareForNotice()
{
    ShowChanges();
    LetGoOfTheMouse();
}

// Qt sends the moves made with a button held only to the widget that saw the
// press, and a message box makes it forget that widget: until the button came
// up, no move would reach the game. So while the left button stays down after
// the last box has closed the form holds the mouse itself, and the router
// passes on only the moves over the bare surface, as they would be without
// any capture.
void TForm1::NoticeClosed()
{
    if (QGuiApplication::mouseButtons() & Qt::LeftButton)
        grabMouse();
}

void TForm1::LetGoOfTheMouse()
{
    router_.CancelCapture();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

// A capture lasts while the left button is held. A release elsewhere (the
// window minimised or switched away meanwhile) is never seen, so any mouse
// event that finds the button up ends the capture.
void TForm1::LearnButtons(Qt::MouseButtons held)
{
    if (held & Qt::LeftButton)
        return;
    router_.LeftButtonUp();
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TForm1::ShowChanges()
{
    ShowSpriteChange(shown_.board, pf_.Board);
    ShowSpriteChange(shown_.ball, pf_.Ball);
    ShowSpriteChange(shown_.target, pf_.Image1);
    ShowSpriteChange(shown_.flame, pf_.Image2);
    if (shown_.bar != pf_.Panel2.Width) {
        const int from = std::max(0, std::min(shown_.bar, pf_.Panel2.Width));
        const int to = std::max(shown_.bar, pf_.Panel2.Width);
        update(QRect(from, Panel1.top, to - from, Panel1.height));
    }
    shown_ = {pf_.Board, pf_.Ball, pf_.Image1, pf_.Image2, pf_.Panel2.Width};
}

// A sprite moves a few pixels a tick: one rectangle over its old and new
// places repaints less, in fewer pieces, than two overlapping ones.
void TForm1::ShowSpriteChange(const Sprite& before, const Sprite& now)
{
    if (SamePlace(before, now))
        return;
    const QRect was = before.Visible ? RectOf(before) : QRect();
    const QRect is = now.Visible ? RectOf(now) : QRect();
    if (was.intersects(is)) {
        update(was | is);
        return;
    }
    if (!was.isEmpty())
        update(was);
    if (!is.isEmpty())
        update(is);
}

void TForm1::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Colour(Background));
    PaintPictures(painter);
    if (event->region().intersects(RectOf(Panel1)))
        PaintBottomBar(painter);
}

// Later pictures cover earlier ones: the flame over the skull over the ball
// over the paddle.
void TForm1::PaintPictures(QPainter& painter) const
{
    if (pf_.Board.Visible)
        painter.drawPixmap(pf_.Board.Left, pf_.Board.Top, pictures_.paddle);
    if (pf_.Ball.Visible)
        painter.drawPixmap(pf_.Ball.Left, pf_.Ball.Top, pictures_.ball);
    if (pf_.Image1.Visible)
        painter.drawPixmap(pf_.Image1.Left, pf_.Image1.Top, pictures_.skull);
    if (pf_.Image2.Visible)
        painter.drawPixmap(pf_.Image2.Left, pf_.Image2.Top, pictures_.flame);
}

// The bar covers every picture. Each label is clipped to its own panel, so the
// lime text on the bar shrinks away with it.
void TForm1::PaintBottomBar(QPainter& painter) const
{
    const QRect backing = RectOf(Panel1);
    const QRect bar(Panel1.left, Panel1.top, std::max(0, pf_.Panel2.Width), Panel1.height);
    const auto drawLabel = [&](const QRect& panel, Rgb colour) {
        const QRect label(panel.left() + LabelBox.left, panel.top() + LabelBox.top, LabelBox.width,
                          LabelBox.height);
        painter.save();
        painter.setClipRect(panel, Qt::IntersectClip);
        painter.setPen(Colour(colour));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, address_);
        painter.restore();
    };

    painter.fillRect(backing, Colour(Panel1Colour));
    drawLabel(backing, Label2Colour);
    if (!bar.isEmpty()) {
        painter.fillRect(bar, Colour(Panel2Colour));
        drawLabel(bar, Label1Colour);
    }
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    if (PlayerHeld())
        return;
    Deliver({EventKind::KeyDown, VirtualKeyFromQt(event->key())});
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    if (PlayerHeld())
        return;
    LearnButtons(event->buttons());
    const QPoint point = event->position().toPoint();
    if (router_.Press(ButtonOf(event->button()), SurfaceAt(point)))
        Deliver({EventKind::MouseDown, 0, ClientCoordinate(point.x()), ClientCoordinate(point.y())});
}

// The second press of a double-click is a press like any other.
void TForm1::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void TForm1::mouseMoveEvent(QMouseEvent* event)
{
    if (PlayerHeld())
        return;
    LearnButtons(event->buttons());
    const QPoint point = event->position().toPoint();
    if (router_.Move(SurfaceAt(point)))
        Deliver({EventKind::MouseMove, 0, ClientCoordinate(point.x()), ClientCoordinate(point.y())});
}

void TForm1::mouseReleaseEvent(QMouseEvent* event)
{
    if (PlayerHeld())
        return;
    router_.Release(ButtonOf(event->button()));
    LearnButtons(event->buttons());
}

// Switching to another window takes the mouse away, as a message box does.
void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        LetGoOfTheMouse();
}

Surface TForm1::SurfaceAt(QPoint point) const
{
    if (!rect().contains(point))
        return Surface::Outside;
    if (RectOf(Panel1).contains(point))
        return Surface::Component;
    for (const Sprite* picture : {&pf_.Board, &pf_.Ball, &pf_.Image1, &pf_.Image2})
        if (picture->Visible && RectOf(*picture).contains(point))
            return Surface::Component;
    return Surface::Background;
}
