// SPDX-License-Identifier: MIT
#include "replay/replay_copies.h"

#include <algorithm>

#include "replay/quiet_replay.h"

namespace tamblo::window {

ReplayCopies::ReplayCopies(const Timeline& timeline) : timeline_(timeline) {}

ReplayCopies::~ReplayCopies() = default;

// A moment's copy is made once every event up to it has been read and
// played: the events at or before it are known once one after it is read.
void ReplayCopies::Follow(std::int64_t playable, bool whole)
{
    if (!replay_ && timeline_.Size() > 0) {
        copies_.push_back({Game(timeline_.Seed())});
        replay_ = std::make_unique<QuietReplay>(timeline_, copies_.back());
    }
    if (!replay_) {
        finished_ = whole;  // a recording without events
        return;
    }
    while (!finished_ && !stopped_) {
        const bool known = whole || (timeline_.Size() > 0 && timeline_.LengthMs() > moment_);
        if (whole && moment_ > timeline_.LengthMs())
            break;
        const std::int64_t count = timeline_.CountUpTo(moment_);
        if (!known || count > playable) {
            stopped_ = !replay_->PlayTo(std::min(count, playable));
            reach_ = replay_->Reached();
            return;
        }
        stopped_ = !replay_->PlayTo(count);
        if (!stopped_ && replay_->State().played > copies_.back().played)
            copies_.push_back(replay_->State());
        moment_ += EveryMs;
    }
    if (whole) {
        replay_->PlayTo(timeline_.Size());
        finished_ = true;
    }
    reach_ = replay_->Reached();
}

const GameCopy& ReplayCopies::Before(std::int64_t played) const
{
    const auto after = std::upper_bound(copies_.begin(), copies_.end(), played,
                                        [](std::int64_t count, const GameCopy& copy) { return count < copy.played; });
    return *std::prev(after);
}

}  // namespace tamblo::window
