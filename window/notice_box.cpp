// SPDX-License-Identifier: MIT
#include "notice_box.h"

#include <QPushButton>
#include <QScreen>

#include "window_definition.h"

namespace tamblo::window {

NoticeBox::NoticeBox(const QString& text, QWidget* owner)
    : QMessageBox(QMessageBox::NoIcon, QString::fromUtf8(ApplicationTitle), text, QMessageBox::Ok, owner)
{
    setWindowModality(Qt::ApplicationModal);
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setTextFormat(Qt::PlainText);
}

void NoticeBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (QAbstractButton* ok = button(QMessageBox::Ok))
        ok->setFocus();  // so that Space presses it as well as Enter
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (screen) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace tamblo::window
