// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "event_tap.h"
#include "whole_recording.h"

class TForm1;

namespace tamblo::window {

// Plays a recording back in the window at its recorded pace: the recording,
// not the real timers, hands each event to its handler at its recorded time,
// and opens and closes the message boxes; the player's keys and mouse are
// ignored meanwhile. Every event is checked against the recording before its
// handler runs; at the first difference an error box says where, and the
// game stays stopped there. When the recording ends the game goes on live
// from where it stands, so the player can take over.
class Replayer final : public EventTap {
public:
    explicit Replayer(recording::WholeRecording recording);

    // Once the window exists (it has run FormCreate through this replayer):
    // the rest of the recording starts playing.
    void Start(TForm1& form);

    // Runs once, as the game goes live, before any real timer has ticked.
    void WhenLive(std::function<void()> then) { whenLive_ = std::move(then); }

    bool Live() const { return live_; }
    bool Stopped() const { return stopped_; }

    std::optional<std::uint32_t> Seed() override { return recording_.seed; }
    bool Drives() const override { return !live_; }
    void Reaching(const recording::GameEvent& event, const Playfield& pf) override;
    void NoticeOpening(std::string_view text) override;
    void NoticeClosed() override;

private:
    void PlayNext();
    bool StillReplaying();
    void ScheduleNext();
    void CheckEnd(const recording::RecordedEvent& end);
    void GoLive();
    void Stop(const std::string& message);
    [[noreturn]] void Diverged(const recording::RecordedEvent& at, const std::string& what);
    bool Exhausted() const { return next_ >= recording_.events.size(); }

    recording::WholeRecording recording_;
    std::size_t next_ = 0;
    TForm1* form_ = nullptr;
    QTimer timer_;
    QElapsedTimer clock_;  // from FormCreate
    std::int64_t originMs_ = 0;
    std::function<void()> whenLive_;
    bool live_ = false;
    bool stopped_ = false;
};

}  // namespace tamblo::window
