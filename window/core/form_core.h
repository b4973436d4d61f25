// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/box_stack.h"
#include "core/event_tap.h"
#include "core/form_host.h"
#include "core/frame.h"
#include "core/mouse_router.h"
#include "format/recorded_event.h"
#include "core/repaint_tracker.h"
#include "core/replay_controls.h"
#include "core/replay_view.h"
#include "game/rules.h"
#include "core/window_clock.h"
#include "core/window_services.h"

namespace tamblo::window {

// What the player did to a box: pressed its OK (the button, Enter or
// Space), or Esc or the box's close control.
enum class BoxAnswer { Ok, Cancel };

// The game window without its platform: it owns the playfield, hands every
// event to its handler (through the tap, when there is one), decides which
// mouse events reach the game, keeps the game's clock (the five timers and
// the replay's call back, on the port's one alarm), keeps the one stack of open boxes and the pointer's shape,
// and tells the platform which rectangles to repaint after each event. A port
// (Qt, Win32, a web page) turns its platform's events into the calls below
// and implements FormHost; it holds nothing of the game itself.
class FormCore {
public:
    // The window as its definition makes it, not yet started. The host must
    // outlive it; so must the tap, which hears every event from FormCreate on.
    // `late` says what a tick the machine kept from firing does.
    FormCore(FormHost& host, EventTap* tap, LateTicks late = LateTicks::SlowDown);
    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    // Arms the timers that are on from the start, then runs FormCreate, at
    // one moment. Once
    // only, after the port holds its FormCore: FormCreate may already call
    // the port back (an error box from a replay that goes astray at once).
    void Start();

    const Playfield& Field() const { return game_.pf; }
    Playfield& Field() { return game_.pf; }
    const Game& State() const { return game_; }
    const WindowServices& Services() const { return services_; }
    WindowServices& Services() { return services_; }
    // The game's clock; a replay is called back by it (ReplayTimer).
    const WindowClock& Clock() const { return clock_; }
    WindowClock& Clock() { return clock_; }

    // Hands an event to its handler as the platform would: how the window's
    // own events and a replay both play the game. An error that escapes a
    // handler is reported in an error box and the game goes on; then
    // whatever moved is repainted.
    void Deliver(const recording::GameEvent& event);

    // The port's alarm rang, `nowMs` on its clock: every tick due by then
    // (once each, or every one in turn when the clock catches up; a long
    // catch-up returns after a slice and rings again at once), then the
    // replay's call back if due, then the alarm is set again. How many ticks
    // it fired.
    int AlarmRang(std::int64_t nowMs);
    // A tick of timer n now, whatever the clock says: for tests and tools
    // that drive the handlers by hand.
    void TimerFired(int n);
    // The platform's events. x and y are client coordinates in logical
    // pixels; leftHeld says whether the left button is down after the event.
    // Every tick due by the port's time goes before the player's input, and
    // before an answer to a box.
    void KeyDown(std::uint16_t virtualKey);
    // A key pressed anywhere in the window or its boxes, offered to the
    // replay first: true when a replay drives the game and took it as one of
    // its commands, so that a held box must not act on it too (Space would
    // press its OK, the arrows move its focus).
    bool ReplayKey(std::uint16_t virtualKey);
    void MousePress(MouseButton button, int x, int y, bool leftHeld);
    void MouseMove(int x, int y, bool leftHeld);
    void MouseRelease(MouseButton button, bool leftHeld);
    // Another window became active: the mouse goes with it.
    void ActivationLost();

    // The player answered box `id`. Only the innermost box can be answered;
    // an answer to any other (one a platform delivers late) is dropped. An
    // error box and an ordinary message close however they are answered. A
    // message a replay holds stays open: its OK does nothing (a port shows
    // it disabled), and Esc or its close control hands the game to the
    // player, as the end of the replay does, which makes it and every box
    // under it ordinary ones.
    void AnswerBox(BoxId id, BoxAnswer answer);

    // A replay closes the innermost message, as the player did when it was
    // recorded, and the error boxes over it; false when no message is open.
    bool CloseInnermostNotice();
    // The replay lets go of its boxes: every open box becomes an ordinary one.
    void ReleaseBoxes();
    // The program ends: every box closes, innermost first, as if the player
    // had closed each, so that a recording ends with no message open. What a
    // message's closing opens (a win's fall test) closes too.
    void CloseEveryBox();

    const BoxStack& Boxes() const { return boxes_; }
    // The game's messages open now (the error boxes not counted).
    int OpenNotices() const { return game_.pf.OpenNotices.Open(); }

    // Repaints what changed since the last call (after a test or a tool
    // changed the playfield by hand).
    void ShowChanges();

    // What to draw now, and what changed since the frame before: a port
    // draws this whenever its platform asks it to paint.
    Frame NextFrame();

    // The game's clock takes over from a replay, every timer that is on
    // with a full interval from now.
    void ResumeTimers();
    // An error box over the window, unless BoxStack::MaxOpenErrors are open.
    void ReportError(std::string_view text);

    // The replay's controls while a replay drives the game; nullptr otherwise.
    ReplayControls* Replay() const { return PlayerHeld() ? tap_->Controls() : nullptr; }
    // The replay tells the port where it stands (the port shows nothing
    // once view.replaying is false).
    void ShowReplay(const ReplayView& view) { host_.ShowReplay(view); }
    // The replay puts a copy of its game in the window, the copy's open
    // messages held; every box open before closes without the rules hearing
    // of it.
    void Restore(const Game& game);

    // While true a tap (a replay) drives the game: the game's timers
    // stay paused and the player's keys and mouse do not reach the game.
    // Nor do they while any box is open: each box is modal.
    bool PlayerHeld() const { return tap_ && tap_->Drives(); }
    // While true the message boxes are a replay's, not the player's.
    bool BoxesHeld() const { return tap_ && tap_->HoldsBoxes(); }

private:
    friend class WindowServices;
    // The rules' message, once the tap has heard of it.
    void OpenNotice(std::string_view text);
    void PrepareForBox();
    void CloseInnermost();
    void DropEveryBox();
    bool TakesInput() const { return !PlayerHeld() && boxes_.Empty(); }

    void LetGoOfTheMouse();
    void LearnButtons(bool leftHeld);
    template <typename Handler> void Run(Handler&& handler);
    void DeliverAt(const recording::GameEvent& event, std::int64_t moment);
    int FireDueTicks(std::int64_t nowMs);
    void TicksDueBeforeInput();
    void ArmAlarm();

    FormHost& host_;
    EventTap* tap_;
    Game game_;
    WindowServices services_;
    MouseRouter router_;
    WindowClock clock_;
    RepaintTracker repaint_;
    BoxStack boxes_;
};

}  // namespace tamblo::window
