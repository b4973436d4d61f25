// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>

namespace tamblo::window {

// The game's message: captioned with the application's title, no icon, one
// OK button that Enter, Space, Esc and the close box all press, centred on
// the screen of the window that owns it.
class NoticeBox : public QMessageBox {
public:
    NoticeBox(const QString& text, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace tamblo::window
