// SPDX-License-Identifier: MIT
#include "page_program.h"

namespace tamblo::window::web {

PageProgram::PageProgram(double replaySpeed) : loop_(replaySpeed), game_(PageGame::Live(loop_)) {}

// The game that ends goes before the next one starts: its timers and its
// boxes with it.
double PageProgram::Step()
{
    const double waitMs = loop_.Step();
    const auto replay = game_->ReplayAsked();
    if (!replay)
        return waitMs;
    game_.reset();
    game_ = PageGame::Replay(loop_, *replay);
    return 0;
}

}  // namespace tamblo::window::web
