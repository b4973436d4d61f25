// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::window {

// What a desktop program says before or around its window, in the two forms
// it can take, both made here from the same words: the lines a terminal
// shows, and the text of a box, where a Windows program started from the
// desktop says it for want of a terminal. A port only chooses one.
struct ProgramText {
    std::string line;  // as a terminal shows it: "tamblo: 'R:\\x.recording': ...\n"
    std::string box;   // as a box shows it: "R:\x.recording\n\n..."
};

// A line the program says, with the box's form made from it.
ProgramText Said(std::string_view line);

// A terminal's line in a box's voice: without the program's name in front;
// a file named first on a line of its own; each name as the player wrote it
// (recording::Quoted's escapes undone, but for bytes that are not whole
// UTF-8 letters or are control characters, which stay escaped); the first
// letter capitalised, a full stop at the end; and instead of "(try --help)",
// how to see the options.
std::string BoxText(std::string_view line);

// The help, laid out for a box, whose proportional font loses the help's
// columns: each option on a line of its own, its text from the next line
// on, a blank line after it; the paragraphs as single lines, which the box
// wraps.
std::string BoxHelp(std::string_view help);

}  // namespace tamblo::window
