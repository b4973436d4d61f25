// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "cursor_rules.h"
#include "window_definition.h"

namespace tamblo::window {

// What the game window asks of its platform: the few calls that differ
// between Qt, Win32 and a web page. Everything else of the window (which
// events reach the game, what to repaint, the message boxes' bookkeeping,
// the pointer's shape, recording and replaying) is FormCore's, written once.
class FormHost {
public:
    // Repaint this rectangle of the client area (logical pixels) soon.
    virtual void Invalidate(Box box) = 0;

    // Starts timer n (1 to 5) to fire every intervalMs, a full interval
    // from now; false when the system refuses it.
    virtual bool StartTimer(int n, int intervalMs) = 0;
    virtual void StopTimer(int n) = 0;

    // Shows the pointer's shape over the game window.
    virtual void SetPointer(CursorRules::Shape shape) = 0;

    // The platform holds the mouse for the window while a button pressed over
    // it is down, as every platform does. A message box or the loss of
    // activation takes it away (LetGoOfMouse); HoldMouse takes it back when
    // the last box closes with the left button still down.
    virtual void LetGoOfMouse() = 0;
    virtual void HoldMouse() = 0;
    virtual bool LeftButtonDown() const = 0;

    // A modal message box captioned with the application's title, with one
    // OK button, over the window; returns once it is closed. The platform's
    // loop goes on firing the timers meanwhile. Whatever the player does to
    // the box (OK, Esc, its close control) goes to FormCore::AnswerBox,
    // which says whether it closes. While `held` (a replay holds it) its OK
    // is disabled: DismissInnermostBox closes it, and ReleaseBoxes makes
    // every open box an ordinary one, its OK enabled.
    virtual void RunNoticeBox(std::string_view text, bool held) = 0;
    virtual void DismissInnermostBox() = 0;
    virtual void ReleaseBoxes() = 0;

    // An error box over the window; returns once it is closed.
    virtual void ReportError(std::string_view text) = 0;

protected:
    ~FormHost() = default;
};

}  // namespace tamblo::window
