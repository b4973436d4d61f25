// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay_follower.h"
#include "replay/recorder.h"
#include "bytes/string_sink.h"

namespace tamblo::window::web {

// Records the game as it is played, like `tamblo --record`, and on request
// copies it into a whole recording at any moment: what was recorded so far
// and an `end` line with the playfield as it stands. While a message is open
// the game stands inside the handler that opened it, which no replay can
// end in, so then the copy ends just before that handler's event.
//
// The page holds the recording in its memory, some 4 MB an hour of play: past
// MaxBytes (16 hours and more) the recording stops, so that a page left open
// for weeks does not fill the memory; a copy then ends where it stopped.
class SavingRecorder final : public ReplayFollower {
public:
    static constexpr std::size_t MaxBytes = std::size_t{64} << 20;

    explicit SavingRecorder(std::optional<std::uint32_t> seed, std::size_t maxBytes = MaxBytes);

    // A copy: the recording's first bytes as they were written (a view of
    // the recorder's own, good until the game goes on), then its end line.
    // Not copied whole: at the limit it is 64 MiB.
    struct Copy {
        std::string_view recorded;
        std::string end;
    };
    // The copy as the game stands; false with the reason in `error`.
    bool CopyNow(const Playfield& pf, Copy& copy, std::string& error) const;
    // The recording as written so far.
    const recording::StringSink& Recorded() const { return recorded_; }

    // Runs once, as the recording stops at its limit.
    void WhenFull(std::function<void()> then) { whenFull_ = std::move(then); }
    bool Full() const { return full_; }

    // ReplayFollower: a game taken over from a replay saves as it went,
    // the replay's part up to the moment shown first.
    void FollowReplay() override;
    void TakeOver(const Timeline& timeline, const ReplayCopies& copies, std::int64_t played,
                  std::int64_t ms) override;

    std::optional<std::uint32_t> Seed() override { return recorder_.Seed(); }
    bool Drives() const override { return false; }
    void KeepTimeBy(const EventClock& clock) override;
    void Reaching(const recording::GameEvent& event, const Playfield& pf) override;
    void NoticeOpening(std::string_view text) override;
    void NoticeClosed() override;

private:
    std::int64_t Ms() const;
    bool Room();

    // Where a copy ends while a message is open, or once the recording has
    // stopped: the recording's bytes before the last event that reached the
    // game with no message open, the playfield as that event found it, and
    // when.
    struct CleanPoint {
        std::size_t bytes = 0;
        Playfield pf;
        std::int64_t ms = 0;
    };

    // The copy's clock starts first, so its `end` never comes before a line
    // the recorder wrote.
    std::chrono::steady_clock::time_point start_;
    const EventClock* clock_ = nullptr;
    std::int64_t origin_ = 0;  // the copy's 0 on the window's clock
    recording::StringSink recorded_;
    Recorder recorder_;
    std::size_t maxBytes_;
    CleanPoint clean_;
    bool full_ = false;
    bool following_ = false;  // a replay has the game: nothing is recorded yet
    std::function<void()> whenFull_;
};

}  // namespace tamblo::window::web
