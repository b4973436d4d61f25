// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

#include "replay/game_copy.h"
#include "replay/timeline.h"

namespace tamblo::window {

// Copies of a replayed game at regular moments, so that any moment is a
// copy and a few seconds of rules away. Made once, by replaying the whole
// recording quietly before it plays (a millisecond or two a minute); one
// copy every EveryMs, each a Game and a count (376 bytes on x86-64).
class ReplayCopies {
public:
    static constexpr std::int64_t EveryMs = 5000;

    explicit ReplayCopies(const Timeline& timeline);

    // The latest copy made after at most `played` events.
    const GameCopy& Before(std::int64_t played) const;

    // How many events play as recorded: the events before the end line,
    // or before the first one that goes otherwise.
    std::int64_t Reach() const { return reach_; }

    std::size_t Count() const { return copies_.size(); }
    std::size_t Bytes() const { return copies_.capacity() * sizeof(GameCopy); }

private:
    std::vector<GameCopy> copies_;
    std::int64_t reach_ = 0;
};

}  // namespace tamblo::window
