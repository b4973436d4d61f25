// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "core/box_stack.h"
#include "core/cursor_rules.h"
#include "core/replay_view.h"
#include "core/window_definition.h"

namespace tamblo::window {

// What the game window asks of its platform: the few calls that differ
// between Qt, Win32 and a web page. Everything else of the window (which
// events reach the game, what to repaint, every box's opening, answer and closing,
// the pointer's shape, the game's clock, recording and replaying) is
// FormCore's, written once.
class FormHost {
public:
    // Repaint this rectangle of the client area (logical pixels) soon.
    virtual void Invalidate(Rect box) = 0;

    // Milliseconds on a clock of the port's that never goes back.
    virtual std::int64_t NowMs() const = 0;
    // The port's one alarm: calls FormCore::AlarmRang once, with NowMs, at
    // `atMs` or as soon after as the platform can (at once when that has
    // passed), in place of any alarm set before; false when the system
    // refuses it. The core keeps the game's timers and the replay's call
    // back on it.
    virtual bool SetAlarm(std::int64_t atMs) = 0;
    virtual void CancelAlarm() = 0;
    // After the handler of a tick of timer n has run: for measuring.
    virtual void Ticked(int) {}

    // Shows the pointer's shape over the game window.
    virtual void SetPointer(CursorRules::Shape shape) = 0;

    // The platform holds the mouse for the window while a button pressed over
    // it is down, as every platform does. A message box or the loss of
    // activation takes it away (LetGoOfMouse); HoldMouse takes it back when
    // the last box closes with the left button still down.
    virtual void LetGoOfMouse() = 0;
    virtual void HoldMouse() = 0;
    virtual bool LeftButtonDown() const = 0;

    // A box over the window, captioned with the application's title, with
    // `text` and one OK button; an error box carries the platform's error
    // icon. Shown without waiting: the timers go on firing meanwhile. A box
    // is modal over the window and over every box opened before it, so only
    // the newest one can be answered; whatever the player does to it (OK,
    // Enter, Space, Esc, its close control) goes to FormCore::AnswerBox,
    // and the box stays open until CloseBox. While `held` (a replay holds
    // it) its OK is shown disabled.
    virtual void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held) = 0;
    virtual void CloseBox(BoxId id) = 0;
    virtual void SetBoxHeld(BoxId id, bool held) = 0;

    // Where a replay stands, whenever that changes: the desktop shows it in
    // the window's title (ReplayTitle), the page in a bar under the game.
    // view.replaying false: no replay drives the game any more.
    virtual void ShowReplay(const ReplayView& view) = 0;

protected:
    ~FormHost() = default;
};

}  // namespace tamblo::window
