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

    // While held (in a replay) the player cannot close the box: it closes
    // when Dismiss() says so.
    void SetHeld(bool held);
    void Dismiss();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool held_ = false;
};

}  // namespace tamblo::window
