// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace tamblo::window {

// A game being recorded that was started from a console stops with that
// console, as if its window were closed, so that the recording gets its end
// line: on Ctrl-C or Ctrl-Break the window is closed; when the console
// itself is closed (or its user logs off), the system ends the program as
// soon as this says the game has finished, and not before.
//
// A program for the window subsystem has no console of its own: it joins
// the one it was started from, if any.
class ConsoleStop {
public:
    // From now on a stop from the console closes `window`.
    static void Listen(HWND window);
    // The game is over and its recording ended: the program may end.
    static void Finished();

private:
    static BOOL WINAPI Handler(DWORD event);
};

}  // namespace tamblo::window
