// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QMargins>
#include <QSize>

class QScreen;
class QWidget;

namespace tamblo::window {

// Centres a top-level window on a screen with its frame: the title bar and
// borders count, as the player sees them. A window manager only frames a
// window once it is shown, and a message box settles its size only then,
// so the window is centred again whenever its size or its frame changes.
// Moves are left alone: the window stays wherever the player puts it.
void CentreWithFrame(QWidget& window, const QScreen* screen);

// The watcher behind CentreWithFrame, living as a child of its window.
class FrameCentring : public QObject {
    Q_OBJECT

public:
    FrameCentring(QWidget& window, const QScreen* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Centre();

    QWidget& window_;
    const QScreen* screen_;
    bool watchingNativeWindow_ = false;
    QSize clientUsed_;   // the client's size when the window was last centred
    QMargins frameUsed_;  // and the frame around it then
};

}  // namespace tamblo::window
