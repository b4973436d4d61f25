// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "event_tap.h"
#include "form_host.h"
#include "frame.h"
#include "mouse_router.h"
#include "recorded_event.h"
#include "repaint_tracker.h"
#include "rules.h"
#include "timer_switch.h"
#include "window_services.h"

namespace tamblo::window {

// What the player did to the innermost message box: pressed its OK (the
// button, Enter or Space), or Esc or the box's close control.
enum class BoxAnswer { Ok, Cancel };

// The game window without its platform: it owns the playfield, hands every
// event to its handler (through the tap, when there is one), decides which
// mouse events reach the game, switches the platform's timers as the game's
// flags change, keeps the message boxes' count and the pointer's shape, and
// tells the platform which rectangles to repaint after each event. A port
// (Qt, Win32, a web page) turns its platform's events into the calls below
// and implements FormHost; it holds nothing of the game itself.
class FormCore {
public:
    // The window as its definition makes it, not yet started. The host must
    // outlive it; so must the tap, which hears every event from FormCreate on.
    FormCore(FormHost& host, EventTap* tap);
    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    // Arms the timers that are on from the start, then runs FormCreate. Once
    // only, after the port holds its FormCore: FormCreate may already call
    // the port back (an error box from a replay that goes astray at once).
    void Start();

    const Playfield& Field() const { return pf_; }
    Playfield& Field() { return pf_; }
    const WindowServices& Services() const { return services_; }
    WindowServices& Services() { return services_; }
    bool TimerOn(int n) const { return timers_.IsOn(n); }

    // Hands an event to its handler as the platform would: how the window's
    // own events and a replay both play the game. An error that escapes a
    // handler is reported in an error box and the game goes on; then
    // whatever moved is repainted.
    void Deliver(const recording::GameEvent& event);

    // The platform's events. x and y are client coordinates in logical
    // pixels; leftHeld says whether the left button is down after the event.
    // A tick of a timer that is off (a platform may keep a tick queued after
    // its timer stopped) is not the game's and is dropped.
    void TimerFired(int n);
    void KeyDown(std::uint16_t virtualKey);
    void MousePress(MouseButton button, int x, int y, bool leftHeld);
    void MouseMove(int x, int y, bool leftHeld);
    void MouseRelease(MouseButton button, bool leftHeld);
    // Another window became active: the mouse goes with it.
    void ActivationLost();

    // The player answered the innermost message box; true when it is to
    // close. An ordinary box closes however it is answered. A box a replay
    // holds stays open: its OK does nothing (a port shows it disabled), and
    // Esc or its close control hands the game to the player, as the end of
    // the replay does, which makes it and every box under it ordinary ones.
    bool AnswerBox(BoxAnswer answer);

    // Repaints what changed since the last call (after a test or a tool
    // changed the playfield by hand).
    void ShowChanges();

    // What to draw now, and what changed since the frame before: a port
    // draws this whenever its platform asks it to paint.
    Frame NextFrame();

    // The real timers take over from a replay.
    void ResumeTimers();
    // An error box over the window.
    void ReportError(std::string_view text);

    // While true a tap (a replay) drives the game: the platform's timers
    // stay paused and the player's keys and mouse do not reach the game.
    bool PlayerHeld() const { return tap_ && tap_->Drives(); }
    // While true the message boxes are a replay's, not the player's.
    bool BoxesHeld() const { return tap_ && tap_->HoldsBoxes(); }

private:
    friend class WindowServices;
    // Called by the port as a message box is about to open, and once the
    // last open box has closed.
    void PrepareForNotice();
    void NoticeClosed();

    void LetGoOfTheMouse();
    void LearnButtons(bool leftHeld);
    template <typename Handler> void Run(Handler&& handler);

    FormHost& host_;
    EventTap* tap_;
    Playfield pf_;
    WindowServices services_;
    MouseRouter router_;
    TimerSwitch timers_;
    RepaintTracker repaint_;
};

}  // namespace tamblo::window
