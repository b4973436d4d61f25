// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/event_tap.h"
#include "replay/replay_copies.h"
#include "replay/timeline.h"

namespace tamblo::window {

// A recorder a replay hands the game on to: it writes nothing while the
// replay plays (the replay may jump about meanwhile), then, once the player
// has the game, the replay's events up to the moment shown and the game as
// it goes on from there.
class ReplayFollower : public EventTap {
public:
    virtual void FollowReplay() = 0;
    // The player has the game after the first `played` events of
    // `timeline`, `ms` after the start; `copies` give the game at any of
    // those events.
    virtual void TakeOver(const Timeline& timeline, const ReplayCopies& copies, std::int64_t played,
                          std::int64_t ms) = 0;

protected:
    ~ReplayFollower() = default;
};

}  // namespace tamblo::window
