// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "desktop/program_text.h"

namespace tamblo::window {

// Where a desktop program says something before or around its window: its
// standard output and error, or whatever stands in for them on the platform
// (a Windows program started from the desktop has neither: it shows the
// text's box form).
class ProgramConsole {
public:
    // What --help and --version print.
    virtual void Print(const ProgramText& text) = 0;
    // Why the program stops ("tamblo: ...", one line).
    virtual void Complain(const ProgramText& text) = 0;
    // A remark; the program goes on, so it is not worth a box.
    virtual void Remark(std::string_view line) = 0;

protected:
    ~ProgramConsole() = default;
};

}  // namespace tamblo::window
