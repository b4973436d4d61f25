// SPDX-License-Identifier: MIT
#include "qt/centring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tamblo::window {
namespace {

// What the window manager has put around the window so far: nothing until
// the window has been framed. Asked of the native window, which learns it
// from the window manager directly.
QMargins FrameOf(const QWidget& window)
{
    const QWindow* native = window.windowHandle();
    const QMargins frame = native ? native->frameMargins() : QMargins();
    // Half-way through being framed, X11 can report nonsense.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        return {};
    return frame;
}

}  // namespace

void CentreWithFrame(QWidget& window, const QScreen* screen)
{
    if (window.findChild<FrameCentring*>(QString(), Qt::FindDirectChildrenOnly) == nullptr)
        new FrameCentring(window, screen);
}

FrameCentring::FrameCentring(QWidget& window, const QScreen* screen)
    : QObject(&window), window_(window), screen_(screen)
{
    Centre();
    window_.installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject* watched, QEvent* event)
{
    // A shown window has a native window, whose exposure comes after the
    // window manager has framed it.
    if (!watchingNativeWindow_ && window_.windowHandle() != nullptr) {
        window_.windowHandle()->installEventFilter(this);
        watchingNativeWindow_ = true;
    }
    const QEvent::Type type = event->type();
    const bool mayHaveFrame = type == QEvent::Show || type == QEvent::Expose || type == QEvent::Move
        || type == QEvent::Resize || type == QEvent::WindowActivate;
    // A move alone is the player's, or the window manager's: left alone.
    // The client's size and the frame are compared apart: a box may settle
    // its size just as the frame comes, and the sum alone can stay the same.
    if (mayHaveFrame && window_.isVisible() && (window_.size() != clientUsed_ || FrameOf(window_) != frameUsed_))
        Centre();
    return QObject::eventFilter(watched, event);
}

void FrameCentring::Centre()
{
    const QScreen* screen = screen_ ? screen_ : window_.screen();
    if (screen == nullptr)
        return;
    const QRect client = window_.geometry();
    const QMargins margins = FrameOf(window_);
    const QRect frame = client.marginsAdded(margins);
    QRect centred = frame;
    centred.moveCenter(screen->availableGeometry().center());
    clientUsed_ = client.size();
    frameUsed_ = margins;
    // Placed by its client area, which every window manager takes the same
    // way; the frame follows around it.
    window_.setGeometry(client.translated(centred.topLeft() - frame.topLeft()));
}

}  // namespace tamblo::window
