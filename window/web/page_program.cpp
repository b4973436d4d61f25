// SPDX-License-Identifier: MIT
#include "web/page_program.h"

#include <string>
#include <utility>

#include "web/page.h"

namespace tamblo::window::web {

PageProgram::PageProgram(double replaySpeed) : loop_(replaySpeed), game_(PageGame::Live(loop_)) {}

// A recording the player gives the page is checked first: refused, it
// leaves the game being played as it was. Accepted, the game that ends goes
// before the replay starts: its timers and its boxes with it.
double PageProgram::Step()
{
    const double waitMs = loop_.Step();
    if (!game_->ReplayAsked())
        return waitMs;
    std::string bytes;
    std::string fileName;
    std::unique_ptr<PageGame> replay;
    if (page::TakeGivenRecording(bytes, fileName))
        replay = PageGame::Replay(std::move(bytes), fileName);
    if (!replay) {
        game_->ReplayRefused();
        return 0;
    }
    game_.reset();
    replay->Play(loop_);
    game_ = std::move(replay);
    return 0;
}

}  // namespace tamblo::window::web
