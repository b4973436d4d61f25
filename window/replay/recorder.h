// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "bytes/byte_sink.h"
#include "replay/replay_follower.h"
#include "format/recording_writer.h"
#include "replay/timeline.h"

namespace tamblo::window {

// Writes the game as it is played: the seed, then every event that reaches
// a handler, every message and its dismissal, each with its milliseconds
// since the start, and the playfield at the end. It writes to bytes, not to
// a file: the desktop programs give it their file (RecordingSession), the
// page its memory. Writing a tick's line allocates nothing; each line is on
// its way to the sink as soon as it is written.
class Recorder final : public ReplayFollower {
public:
    // Records into `out`, which outlives the recorder, and writes the first
    // line at once (Writer().Good() says whether it went). The game's seed
    // comes from the clock unless one is given.
    explicit Recorder(recording::ByteSink& out, std::optional<std::uint32_t> seed = std::nullopt);

    // Runs once, as a write fails: the recording ends there, not the game.
    void WhenWriteFails(std::function<void()> then) { whenWriteFails_ = std::move(then); }

    // ReplayFollower: the replay's lines up to the moment shown, as
    // recorded, then the game as it goes on, its time running on from `ms`.
    void FollowReplay() override { following_ = true; }
    void TakeOver(const Timeline& timeline, const ReplayCopies& copies, std::int64_t played,
                  std::int64_t ms) override;
    // The same in steps, for a recorder that keeps track of its lines: a
    // line of the replay's, written again; then the end of following.
    void WriteAgain(const recording::RecordedEvent& line);
    void GoOnFrom(std::int64_t ms);

    // The last line, with the playfield as the game leaves it; nothing is
    // written after it (the game may go on a moment longer, as when a
    // session ends under it).
    void Finish(const Playfield& pf);

    // What has been written, and where the next line begins.
    const recording::RecordingWriter& Writer() const { return writer_; }

    std::optional<std::uint32_t> Seed() override { return seed_; }
    bool Drives() const override { return false; }
    void KeepTimeBy(const EventClock& clock) override;
    void Reaching(const recording::GameEvent& event, const Playfield& pf) override;
    void NoticeOpening(std::string_view text) override;
    void NoticeClosed() override;

private:
    std::int64_t Ms() const;
    void CheckWritten();

    recording::RecordingWriter writer_;
    std::chrono::steady_clock::time_point start_;  // until the window's clock is known
    const EventClock* clock_ = nullptr;
    std::int64_t origin_ = 0;  // the recording's 0 on the window's clock
    std::uint32_t seed_;
    bool failed_ = false;
    bool finished_ = false;
    bool following_ = false;  // a replay has the game: nothing is written yet
    std::function<void()> whenWriteFails_;
};

}  // namespace tamblo::window
