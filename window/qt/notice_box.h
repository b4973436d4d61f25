// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <functional>

#include "form_core.h"

namespace tamblo::window {

// The game's message: captioned with the application's title, no icon, one
// OK button that Enter, Space, Esc and the close box all press, centred on
// the screen of the window that owns it. Esc and the close box ask the
// window core first (`answer`), which may keep the box open.
class NoticeBox : public QMessageBox {
public:
    NoticeBox(const QString& text, QWidget* owner, std::function<bool(BoxAnswer)> answer);

    // While held (by a replay) the box's OK is disabled, and the box closes
    // when Dismiss() says so, or when the core lets it go. Whether it is held
    // is the core's to say (`answer`): this only shows it.
    void SetHeld(bool held);
    void Dismiss();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<bool(BoxAnswer)> answer_;
};

}  // namespace tamblo::window
