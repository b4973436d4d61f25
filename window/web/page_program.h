// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "web/page_game.h"
#include "web/web_loop.h"

namespace tamblo::window::web {

// The game on the page for as long as the page is open: a live game first;
// when the player gives the page a recording that can replay, the game
// being played ends and the recording replays.
class PageProgram {
public:
    // A replay's clock runs `replaySpeed` times as fast as the page's.
    explicit PageProgram(double replaySpeed);

    // One turn of the game's loop, as the page's script calls it; the
    // milliseconds until the next.
    double Step();

private:
    WebLoop loop_;
    std::unique_ptr<PageGame> game_;
};

}  // namespace tamblo::window::web
