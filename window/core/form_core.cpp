// SPDX-License-Identifier: MIT
#include "core/form_core.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/clock_seed.h"
#include "format/event_delivery.h"
#include "core/frame_builder.h"

namespace tamblo::window {
namespace {

using recording::EventKind;
using recording::GameEvent;

// The seed of the game the window plays: the tap's (a replay's, or the one
// a recording was asked for), else the clock's.
std::uint32_t SeedOf(EventTap* tap)
{
    if (const auto seed = tap ? tap->Seed() : std::nullopt)
        return *seed;
    return ClockSeed();
}

std::int32_t ClientCoordinate(int value)
{
    return std::clamp(value, -32768, 32767);  // the game takes 16-bit coordinates
}

}  // namespace

FormCore::FormCore(FormHost& host, EventTap* tap, LateTicks late)
    : host_(host), tap_(tap), game_(SeedOf(tap)), services_(*this, host, tap), clock_(game_.pf, host, late)
{
    if (tap_)
        tap_->KeepTimeBy(clock_);
}

// The timers and FormCreate share one moment, so that a recording's first
// ticks fall one interval after its FormCreate line, as foretold.
void FormCore::Start()
{
    clock_.SetPaused(PlayerHeld());
    const std::int64_t moment = clock_.Now();
    clock_.SetOrigin(moment);
    clock_.ArmEnabled(moment);
    DeliverAt({EventKind::FormCreate}, moment);
}

void FormCore::ResumeTimers()
{
    clock_.SetPaused(false);
    clock_.ArmEnabled(clock_.Now());
    ArmAlarm();
}

void FormCore::Deliver(const GameEvent& event)
{
    DeliverAt(event, clock_.Now());
}

void FormCore::DeliverAt(const GameEvent& event, std::int64_t moment)
{
    const auto before = clock_.Enter(moment);
    Run([this, &event] {
        if (tap_)
            tap_->Reaching(event, game_.pf);
        recording::DeliverEvent(event, game_, services_);
    });
    clock_.Leave(before);
}

// After every handler the alarm follows what the handler switched.
template <typename Handler> void FormCore::Run(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(error.what());
    }
    ArmAlarm();
    ShowChanges();
}

// A refused alarm is reported each time it is refused; the next event sets
// it again, and the game goes on.
void FormCore::ArmAlarm()
{
    if (!clock_.Arm())
        ReportError(NoTimersText);
}

int FormCore::AlarmRang(std::int64_t nowMs)
{
    clock_.Rang();
    const int fired = FireDueTicks(nowMs);
    // A replay behind its recording (or played faster) catches up on the
    // page, within the same slice; on the desktop it is called back once.
    while (clock_.TakeReplayDue()) {
        clock_.ReplayDue();
        if (!clock_.CatchesUp(nowMs))
            break;
    }
    ArmAlarm();
    return fired;
}

int FormCore::FireDueTicks(std::int64_t nowMs)
{
    int fired = 0;
    int n = clock_.NextDue(nowMs);
    for (; n != 0 && !clock_.SliceOver(fired, nowMs); n = clock_.NextDue(nowMs)) {
        DeliverAt({EventKind::Timer, n}, clock_.Take(n, nowMs));
        host_.Ticked(n);
        ++fired;
    }
    clock_.Taken(nowMs, n != 0);
    return fired;
}

// The player's input can come before the alarm of a tick that fell due
// earlier has rung: the tick goes first, at its own moment, as the rules'
// clock orders them (and as a recording's compact form foretells it).
void FormCore::TicksDueBeforeInput()
{
    const std::int64_t now = host_.NowMs();
    if (clock_.NextDue(now) == 0)
        return;
    FireDueTicks(now);
    ArmAlarm();
}

// An error box goes on top of whatever is open; past MaxOpenErrors (a
// handler failing at every tick) the game goes on without one more.
void FormCore::ReportError(std::string_view text)
{
    if (!boxes_.RoomForError())
        return;
    PrepareForBox();
    const OpenBox& box = boxes_.PushError(text);
    host_.OpenBox(box.id, box.kind, box.Text(), false);
}

void FormCore::OpenNotice(std::string_view text)
{
    PrepareForBox();
    const OpenBox& box = boxes_.PushNotice(text, BoxesHeld(), services_.BoxOpened());
    host_.OpenBox(box.id, box.kind, box.Text(), box.held);
}

void FormCore::PrepareForBox()
{
    ShowChanges();
    LetGoOfTheMouse();
}

void FormCore::ShowChanges()
{
    repaint_.ShowChanges(game_.pf, host_);
}

Frame FormCore::NextFrame()
{
    return BuildFrame(game_.pf, repaint_.TakeChanges());
}

void FormCore::TimerFired(int n)
{
    Deliver({EventKind::Timer, n});
}

// While a replay drives the game its keys steer the replay, over its held
// boxes too; every other key goes nowhere.
void FormCore::KeyDown(std::uint16_t virtualKey)
{
    TicksDueBeforeInput();
    if (ReplayKey(virtualKey) || !TakesInput())
        return;
    Deliver({EventKind::KeyDown, virtualKey});
}

bool FormCore::ReplayKey(std::uint16_t virtualKey)
{
    // A replay that failed holds no box: the error box's keys are its own.
    ReplayControls* replay = Replay();
    const auto command = ReplayCommandForKey(virtualKey);
    if (!replay || !BoxesHeld() || !command)
        return false;
    replay->Command(*command);
    return true;
}

void FormCore::MousePress(MouseButton button, int x, int y, bool leftHeld)
{
    TicksDueBeforeInput();
    if (!TakesInput())
        return;
    LearnButtons(leftHeld);
    if (router_.Press(button, SurfaceAt(game_.pf, x, y)))
        Deliver({EventKind::MouseDown, 0, ClientCoordinate(x), ClientCoordinate(y)});
}

void FormCore::MouseMove(int x, int y, bool leftHeld)
{
    TicksDueBeforeInput();
    if (!TakesInput())
        return;
    LearnButtons(leftHeld);
    if (router_.Move(SurfaceAt(game_.pf, x, y)))
        Deliver({EventKind::MouseMove, 0, ClientCoordinate(x), ClientCoordinate(y)});
}

void FormCore::MouseRelease(MouseButton button, bool leftHeld)
{
    if (PlayerHeld())
        return;
    router_.Release(button);
    LearnButtons(leftHeld);
}

void FormCore::ActivationLost()
{
    LetGoOfTheMouse();
}

void FormCore::AnswerBox(BoxId id, BoxAnswer answer)
{
    TicksDueBeforeInput();
    if (boxes_.Empty() || boxes_.Innermost().id != id)
        return;
    if (!boxes_.Innermost().held) {
        CloseInnermost();
        return;
    }
    if (answer == BoxAnswer::Cancel)
        tap_->PlayerTakesOver();
}

// An error box the window opened over the message meanwhile (a file dropped
// and refused) has been shown, and is not the recording's: it goes first.
bool FormCore::CloseInnermostNotice()
{
    int notice = boxes_.Open() - 1;
    while (notice >= 0 && boxes_.At(notice).kind != BoxKind::Notice)
        --notice;
    if (notice < 0)
        return false;
    while (boxes_.Open() > notice + 1)
        CloseInnermost();
    CloseInnermost();
    return true;
}

void FormCore::ReleaseBoxes()
{
    for (int i = 0; i < boxes_.Open(); ++i) {
        OpenBox& box = boxes_.At(i);
        if (std::exchange(box.held, false))
            host_.SetBoxHeld(box.id, false);
    }
}

void FormCore::CloseEveryBox()
{
    ReleaseBoxes();
    while (!boxes_.Empty())
        CloseInnermost();
}

// A platform sends the moves made with a button held only to whatever saw
// the press, and a box makes it forget that: until the button came up, no
// move would reach the game. So while the left button stays down after the
// last box has closed the window holds the mouse itself, and the router
// passes on only the moves over the bare surface, as they would be without
// any capture. A message's closing then reaches the tap, and the rules do
// what remained of the handler that opened it.
void FormCore::CloseInnermost()
{
    const OpenBox box = boxes_.Pop();
    host_.CloseBox(box.id);
    if (box.kind == BoxKind::Notice)
        services_.BoxClosed(box.ticket);
    if (boxes_.Empty() && host_.LeftButtonDown())
        host_.HoldMouse();
    if (box.kind != BoxKind::Notice)
        return;
    const auto before = clock_.Enter(clock_.Now());
    if (tap_)
        tap_->NoticeClosed();
    Run([this] { CloseNotice(game_.pf, services_); });
    clock_.Leave(before);
}

void FormCore::Restore(const Game& game)
{
    DropEveryBox();
    game_ = game;
    for (int i = 0; i < game_.pf.OpenNotices.Open(); ++i) {
        const OpenBox& box = boxes_.PushNotice(game_.OpenNoticeText(i), BoxesHeld(), services_.BoxOpened());
        host_.OpenBox(box.id, box.kind, box.Text(), box.held);
    }
    ShowChanges();
}

// The boxes close as boxes only: what their closing would do in the game,
// the copy that replaces it has already done or not.
void FormCore::DropEveryBox()
{
    while (!boxes_.Empty()) {
        const OpenBox box = boxes_.Pop();
        host_.CloseBox(box.id);
        if (box.kind == BoxKind::Notice)
            services_.BoxClosed(box.ticket);
    }
}

void FormCore::LetGoOfTheMouse()
{
    router_.CancelCapture();
    host_.LetGoOfMouse();
}

// A capture lasts while the left button is held. A release elsewhere (the
// window minimised or switched away meanwhile) is never seen, so any mouse
// event that finds the button up ends the capture.
void FormCore::LearnButtons(bool leftHeld)
{
    if (leftHeld)
        return;
    router_.LeftButtonUp();
    host_.LetGoOfMouse();
}

}  // namespace tamblo::window
