// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <cstdint>
#include <functional>

#include "core/box_stack.h"
#include "core/form_core.h"

namespace tamblo::window {

// A box over the game window, a message or an error: captioned with the
// application's title, one OK button that Enter, Space, Esc and the close
// box all press, centred on the screen of the window that owns it, and
// modal over its owner (the game window, or the box opened before it). It
// never closes itself: whatever the player does goes to the window core
// (`answer`), which closes it through Close(). Every key pressed in it is
// first offered to the core as a virtual key (`replayKey`): while a replay
// drives the game its keys steer the replay from the box as from the window,
// and the box ignores a key the core took.
class GameBox : public QMessageBox {
public:
    GameBox(BoxKind kind, const QString& text, QWidget* owner, std::function<void(BoxAnswer)> answer,
            std::function<bool(std::uint16_t)> replayKey);

    // While held (by a replay) the box's OK is disabled. Whether it is held
    // is the core's to say: this only shows it.
    void SetHeld(bool held);
    // The core closed the box: it goes, and is deleted.
    void Close();

    void done(int result) override;
    // The box's OK button hears its keys before the box: Space would press it.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool TakenByReplay(const QKeyEvent& event) const;

    std::function<void(BoxAnswer)> answer_;
    std::function<bool(std::uint16_t)> replayKey_;
    bool closing_ = false;
};

}  // namespace tamblo::window
