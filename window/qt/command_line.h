// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string>
#include <vector>

#include "desktop/program_options.h"

namespace tamblo::window {

// The options QGuiApplication and QApplication read for themselves
// (-platform xcb, -style=fusion ...): the common command line lets them
// through for QApplication, which takes them from argv itself, and leaves
// them out of --help.
std::span<const PlatformOption> QtOwnOptions();

// The arguments after the program's name, as the bytes typed.
std::vector<std::string> ArgumentsAfterName(int argc, const char* const argv[]);

}  // namespace tamblo::window
