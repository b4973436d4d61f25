// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <functional>

namespace tamblo::window {

// The game's message: captioned with the application's title, no icon, one
// OK button that Enter, Space, Esc and the close box all press, centred on
// the screen of the window that owns it.
class NoticeBox : public QMessageBox {
public:
    // `leave` ends the program.
    NoticeBox(const QString& text, QWidget* owner, std::function<void()> leave = {});

    // While held (in a replay) the box closes when Dismiss() says so; the
    // player who closes it anyway (Esc, the close box) leaves the program,
    // since nothing else can be done while a replay holds the box.
    void SetHeld(bool held);
    void Dismiss();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LeaveTheProgram();

    std::function<void()> leave_;
    bool held_ = false;
};

}  // namespace tamblo::window
