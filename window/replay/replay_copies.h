// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "replay/game_copy.h"
#include "replay/timeline.h"

namespace tamblo::window {

class QuietReplay;

// Copies of a replayed game at regular moments, so that any moment is a
// copy and a few seconds of rules away. Made by replaying the recording
// quietly once, behind its reading (Follow), a slice at a time while the
// replay already plays (a millisecond or two a minute); one copy every
// EveryMs, each a Game and a count (376 bytes on x86-64).
class ReplayCopies {
public:
    static constexpr std::int64_t EveryMs = 5000;

    // The first copy is made once the timeline has its first event.
    explicit ReplayCopies(const Timeline& timeline);
    ~ReplayCopies();
    ReplayCopies(const ReplayCopies&) = delete;
    ReplayCopies& operator=(const ReplayCopies&) = delete;

    // Replays on as far as the first `playable` events of the timeline,
    // copying the game at each moment reached; `whole` once the timeline is
    // read to its end, and the copies are then finished.
    void Follow(std::int64_t playable, bool whole);
    bool Finished() const { return finished_; }

    // The latest copy made after at most `played` events; there is one
    // once the timeline has an event and Follow has run.
    const GameCopy& Before(std::int64_t played) const;

    // How many events play as recorded: the events before the end line, or
    // before the first one that goes otherwise; until Finished, those
    // checked so far.
    std::int64_t Reach() const { return reach_; }

    std::size_t Count() const { return copies_.size(); }
    std::size_t Bytes() const { return copies_.capacity() * sizeof(GameCopy); }

private:
    const Timeline& timeline_;
    std::vector<GameCopy> copies_;
    std::unique_ptr<QuietReplay> replay_;
    std::int64_t moment_ = 0;  // the next copy's moment, from FormCreate
    bool stopped_ = false;     // the replay can go no further
    bool finished_ = false;
    std::int64_t reach_ = 0;
};

}  // namespace tamblo::window
