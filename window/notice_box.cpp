// SPDX-License-Identifier: MIT
#include "notice_box.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "window_definition.h"

namespace tamblo::window {

// Shows a text in an application-modal message box whose closing can be blocked: SetHeld disables
// the OK button and sets the flag that the key and close handlers check, until Dismiss lifts the
// hold and closes the box.
NoticeBox::NoticeBox(const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle), text, QMessageBox::Ok, owner)
{
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    // Any markup in the text is shown as written.
    setTextFormat(Qt::PlainText);
}

void NoticeBox::SetHeld(bool held)
{
    held_ = held;
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setEnabled(!held);
}

void NoticeBox::Dismiss()
{
    SetHeld(false);
    done(QMessageBox::Ok);
}

void NoticeBox::keyPressEvent(QKeyEvent* event)
{
    if (held_)
        return;
    QMessageBox::keyPressEvent(event);
}

void NoticeBox::closeEvent(QCloseEvent* event)
{
    if (held_) {
        // An ignored close event leaves the box open.
        event->ignore();
        return;
    }
    QMessageBox::closeEvent(event);
}

void NoticeBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setFocus();  // so that Space presses it as well as Enter
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        // The frame includes the title bar, and move() places the frame's corner: 300 by 120 on a
        // 1920 by 1040 area at 0,0 lands at 810,460.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace tamblo::window
