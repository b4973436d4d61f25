// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace tamblo::window {

// What the program's command line asks for. It is read before the
// application starts, so that --help, --version and a mistyped option need no
// display and never open a window. Qt's own options (-platform, -style ...)
// are let through for QApplication to take.
struct CommandLine {
    bool play = true;        // false: print, then stop with exitStatus
    int exitStatus = 0;      // 0 after --help and --version, 2 on a mistake
    QString standardOutput;  // what --help and --version print
    QString errorLine;       // one line naming the mistake, ending in a newline
    QString recordPath;      // --record FILE: record the game to FILE
    QString replayPath;      // --replay FILE: play the game in FILE back first
    std::optional<std::uint32_t> seed;  // --seed N: the game's random seed

    // `arguments` starts with the program's own name, as argv does.
    static CommandLine Parse(const QStringList& arguments);
};

}  // namespace tamblo::window
