// SPDX-License-Identifier: MIT
#include "replay/replay_copies.h"

#include <algorithm>

#include "replay/quiet_replay.h"

namespace tamblo::window {

ReplayCopies::ReplayCopies(const Timeline& timeline)
{
    copies_.reserve(static_cast<std::size_t>(timeline.LengthMs() / EveryMs + 2));
    copies_.push_back({Game(timeline.Seed())});
    QuietReplay replay(timeline, copies_.back());
    for (std::int64_t moment = 0; moment <= timeline.LengthMs(); moment += EveryMs) {
        if (!replay.PlayTo(timeline.CountUpTo(moment)))
            break;
        if (replay.State().played > copies_.back().played)
            copies_.push_back(replay.State());
    }
    replay.PlayTo(timeline.Size());
    reach_ = replay.Reached();
}

const GameCopy& ReplayCopies::Before(std::int64_t played) const
{
    const auto after = std::upper_bound(copies_.begin(), copies_.end(), played,
                                        [](std::int64_t count, const GameCopy& copy) { return count < copy.played; });
    return *std::prev(after);
}

}  // namespace tamblo::window
