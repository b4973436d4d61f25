// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bytes/byte_source.h"
#include "core/event_tap.h"
#include "format/recorded_event.h"
#include "core/replay_controls.h"
#include "replay/replay_copies.h"
#include "replay/replay_preparation.h"
#include "format/replay_stepper.h"
#include "core/replay_timer.h"
#include "replay/timeline.h"

namespace tamblo::window {

class FormCore;
class ReplayFollower;

// Plays a recording back in the window: the recording, not the real timers,
// hands each event to its handler at its recorded time (at the speed the
// player sets), and opens and closes the message boxes; the player's keys
// steer the replay and the mouse is ignored meanwhile. Every event is checked
// against the recording before its handler runs; at the first difference an
// error box says where, and the game stays stopped there. When the recording
// ends, or the player takes the game over (Esc or the close control of a box
// the replay holds), the game goes on live from where it stands.
//
// The player may pause, change speed, step a tick at a time and go to any
// moment: the replay goes back to the copy of the game made just before it
// (ReplayCopies), replays the rules quietly from there to the moment, and
// puts that game, open messages and all, in the window.
class Replayer final : public EventTap, public ReplayControls, recording::StepperHost {
public:
    // Replaying: the recording drives the game and holds its boxes.
    // Live: the player has the game and its boxes; the real timers run.
    // Failed: the game went another way than the recording; it stays
    //   stopped where it differs (no timers, no input), its boxes the player's.
    enum class State { Replaying, Live, Failed };

    // `in` is read into memory whole and made ready before the replay
    // starts. `name` is the recording's file as the player gave it, for the
    // technical line a divergence writes to standard error.
    explicit Replayer(std::unique_ptr<recording::ByteSource> in, std::string name = {});
    // A recording whose preparation has read at least its first event (or
    // stopped before one): the rest is read and checked between the replay's
    // call backs, a slice at a time, while it plays. The replay plays, and
    // goes to, only what is checked; a moment asked for beyond that is gone
    // to once it is checked, and the port is told meanwhile (ReplayView).
    Replayer(std::unique_ptr<ReplayPreparation> preparation, std::string name);

    // Once the window exists (it has run FormCreate through this replayer):
    // the rest of the recording starts playing, called back by `timer`.
    void Start(FormCore& form, ReplayTimer& timer);
    // The call back that `timer` makes.
    void PlayNext();

    // With --record: `recorder` hears nothing until the player has the game
    // (or the program ends), then the replay's events up to the moment shown
    // and the rest of the game.
    void RecordTo(ReplayFollower& recorder);
    // The program ends: a replay still playing stops where it stands, and
    // hands the recording over, so that it ends with the game as shown.
    void Stop();

    // Runs once, as the game goes live, before any real timer has ticked.
    void WhenLive(std::function<void()> then) { whenLive_ = std::move(then); }
    // Runs once, when a preparation left to the call backs is done.
    void WhenChecked(std::function<void()> then) { whenChecked_ = std::move(then); }
    const ReplayPreparation& Preparation() const { return *preparation_; }

    bool Live() const { return state_ == State::Live; }
    bool Failed() const { return state_ == State::Failed; }
    const ReplayCopies& Copies() const { return copies_; }
    // How many of the recording's events the window has played.
    std::int64_t Played() const { return played_; }
    const Timeline& Events() const { return timeline_; }

    // EventTap
    std::optional<std::uint32_t> Seed() override { return timeline_.Seed(); }
    bool Drives() const override { return state_ != State::Live; }
    bool HoldsBoxes() const override { return Playing(); }
    void PlayerTakesOver() override;
    ReplayControls* Controls() override { return this; }
    void KeepTimeBy(const EventClock& clock) override;
    void Reaching(const recording::GameEvent& event, const Playfield& pf) override;
    void NoticeOpening(std::string_view text) override;
    void NoticeClosed() override;

    // ReplayControls
    void Command(ReplayCommand command) override;
    void SeekTo(std::int64_t ms) override;
    void SetSpeed(int speed) override;
    ReplayView View() const override;

private:
    bool Playing() const { return state_ == State::Replaying; }
    // The events the window may play: every one once all are checked, and
    // until then those checked so far.
    std::int64_t Playable() const { return preparation_->Done() ? timeline_.Size() : copies_.Reach(); }
    bool More() const { return played_ < Playable(); }
    bool Checked(std::int64_t position) const;
    void Prepare();
    void WaitFor(std::int64_t position);
    std::optional<std::int64_t> NextEventIn() const;
    void PlayOne();

    // StepperHost: the lines
    bool Next(recording::RecordedEvent& line) override;
    // StepperHost: the game
    const Playfield& Field() const override;
    void Run(const recording::RecordedEvent& line) override;
    void Dismiss(const recording::RecordedEvent& line) override;
    void ScheduleNext();
    void ShowPosition();

    std::int64_t Now() const;
    std::int64_t Position() const;
    void Anchor(std::int64_t position);
    void SetPaused(bool paused);
    void ToEnd();
    void StepForward();
    void StepBack();
    void MoveTo(std::int64_t count, std::int64_t position);

    void Enter(State next);
    void HandOverRecording();
    void FailWithErrorBox(const recording::RecordedEvent& at, const std::string& what);
    [[noreturn]] void FailByThrowing(const recording::RecordedEvent& at, const std::string& what);
    std::string Divergence(const recording::RecordedEvent& at, const std::string& what) const;

    std::string name_;
    std::unique_ptr<ReplayPreparation> preparation_;
    const Timeline& timeline_;
    const ReplayCopies& copies_;
    std::optional<std::int64_t> waitingFor_;  // a moment asked for, not yet checked
    std::int64_t played_ = 0;  // the events the window has played
    std::int64_t next_ = 0;    // the next line the stepper reads
    recording::RecordedEvent event_;  // FormCreate's line, its text's room kept
    recording::ReplayStepper stepper_{*this};
    bool stepping_ = false;  // while the stepper plays a line into the window
    bool windowRuns_ = false;  // while it checks the FormCreate the window runs
    const Playfield* starting_ = nullptr;  // the playfield that FormCreate finds
    FormCore* form_ = nullptr;
    ReplayTimer* timer_ = nullptr;
    // The replay's clock: at anchorMs_ on the timer's clock it stood at
    // anchorPosition_ ms from FormCreate, and it runs at speed_ unless paused.
    std::int64_t anchorMs_ = 0;
    std::int64_t anchorPosition_ = 0;
    int speed_ = RecordedSpeed;
    bool paused_ = false;
    std::optional<ReplayView> shown_;  // what the port shows, to tell it of changes only
    std::function<void()> whenLive_;
    std::function<void()> whenChecked_;
    ReplayFollower* recorder_ = nullptr;
    const EventClock* clock_ = nullptr;  // the window's, for the recorder
    State state_ = State::Replaying;
};

}  // namespace tamblo::window
