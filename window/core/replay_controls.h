// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/replay_command.h"
#include "core/replay_view.h"

namespace tamblo::window {

// A replay as the player steers it: the keys' commands, and a port's own
// controls (the page's bar). Every call is ignored once the replay no
// longer drives the game.
class ReplayControls {
public:
    virtual void Command(ReplayCommand command) = 0;
    // Goes to the moment `ms` from the game's start, within the recording.
    virtual void SeekTo(std::int64_t ms) = 0;
    // An index into ReplaySpeeds.
    virtual void SetSpeed(int speed) = 0;
    virtual ReplayView View() const = 0;

protected:
    ~ReplayControls() = default;
};

}  // namespace tamblo::window
