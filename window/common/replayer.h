// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "byte_source.h"
#include "event_tap.h"
#include "recording_reader.h"
#include "replay_timer.h"

namespace tamblo::window {

class FormCore;

// Plays a recording back in the window at its recorded pace: the recording,
// not the real timers, hands each event to its handler at its recorded time,
// and opens and closes the message boxes; the player's keys and mouse are
// ignored meanwhile. Every event is checked against the recording before its
// handler runs; at the first difference an error box says where, and the
// game stays stopped there. When the recording ends, or the player takes
// the game over (Esc or the close control of a box the replay holds), the
// game goes on live from where it stands.
//
// The recording is read as it plays, one line ahead, so a replay holds one
// event in memory however long the recording is.
class Replayer final : public EventTap {
public:
    // Replaying: the recording drives the game and holds its boxes.
    // Live: the player has the game and its boxes; the real timers run.
    // Failed: the game went another way than the recording; it stays
    //   stopped where it differs (no timers, no input), its boxes the player's.
    enum class State { Replaying, Live, Failed };

    // `in` has been read through once already (RecordingSession checks a
    // recording before the window opens), so its lines are known to be good
    // up to where it ends or is cut short.
    // `name` is the recording's file as the player gave it, for the
    // technical line a divergence writes to standard error.
    explicit Replayer(std::unique_ptr<recording::ByteSource> in, std::string name = {});

    // Once the window exists (it has run FormCreate through this replayer):
    // the rest of the recording starts playing, called back by `timer`.
    void Start(FormCore& form, ReplayTimer& timer);
    // The call back that `timer` makes.
    void PlayNext();

    // Runs once, as the game goes live, before any real timer has ticked.
    void WhenLive(std::function<void()> then) { whenLive_ = std::move(then); }

    bool Live() const { return state_ == State::Live; }
    bool Failed() const { return state_ == State::Failed; }

    std::optional<std::uint32_t> Seed() override;
    bool Drives() const override { return state_ != State::Live; }
    bool HoldsBoxes() const override { return Playing(); }
    void PlayerTakesOver() override;
    void Reaching(const recording::GameEvent& event, const Playfield& pf) override;
    void NoticeOpening(std::string_view text) override;
    void NoticeClosed() override;

private:
    bool Playing() const { return state_ == State::Replaying; }
    const recording::RecordedEvent* Peek();
    void Consume() { nextRead_ = false; }
    void ScheduleNext();
    void PlayEnd(const recording::RecordedEvent& end);
    void Enter(State next);
    void FailWithErrorBox(const recording::RecordedEvent& at, const std::string& what);
    [[noreturn]] void FailByThrowing(const std::string& what);
    std::string Divergence(const recording::RecordedEvent& at, const std::string& what) const;

    std::unique_ptr<recording::ByteSource> in_;
    std::string name_;
    recording::RecordingReader reader_;
    recording::RecordedEvent next_;
    bool nextRead_ = false;   // next_ holds the line after the last one played
    bool exhausted_ = false;  // nothing more to play: the end, or where the recording stops
    FormCore* form_ = nullptr;
    ReplayTimer* timer_ = nullptr;
    std::int64_t startedAtMs_ = 0;  // on the timer's clock, as the replay starts
    std::int64_t originMs_ = 0;      // the recording's FormCreate time
    std::function<void()> whenLive_;
    State state_ = State::Replaying;
};

}  // namespace tamblo::window
