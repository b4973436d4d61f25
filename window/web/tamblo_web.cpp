// SPDX-License-Identifier: MIT
// Start-up on a web page: main makes the game and returns; from then on the
// page's script runs the game's loop a step at a time (tamblo_step), each
// time the game has something due or the player does something.
#include <emscripten.h>

#include <exception>
#include <optional>

#include "web/page.h"
#include "web/page_program.h"

namespace {

using tamblo::window::web::PageProgram;
namespace page = tamblo::window::web::page;

std::optional<PageProgram> program;

}  // namespace

// The milliseconds until the page is to call again; below zero once the game
// has failed, and the page says why.
extern "C" EMSCRIPTEN_KEEPALIVE double tamblo_step()
{
    if (!program)
        return -1;
    try {
        return program->Step();
    } catch (const std::exception& error) {
        page::ShowFailure(error.what());
        return -1;
    }
}

int main()
{
    try {
        const double speed = page::Option("replay-speed").value_or(1);
        program.emplace(speed > 0 ? speed : 1);
    } catch (const std::exception& error) {
        page::ShowFailure(error.what());
        return 1;
    }
    return 0;
}
