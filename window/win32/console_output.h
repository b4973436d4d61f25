// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "desktop/program_text.h"

namespace tamblo::window {

// Where a Windows program without a console of its own says something: to
// its standard output or error when they lead somewhere (a file, a pipe, a
// console), else to the console it was started from, else in a box.
// The box shows the text's box form, made by the core (ProgramText).
enum class Stream { Output, Error };
void Tell(Stream stream, const ProgramText& text);
// The same, but says nothing where only a box would do.
void TellConsoleOnly(Stream stream, std::string_view text);

// Joins the console the program was started from, once: whether the program
// has a console now (one it was already attached to counts).
bool JoinParentConsole();

}  // namespace tamblo::window
