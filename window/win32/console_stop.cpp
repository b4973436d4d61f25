// SPDX-License-Identifier: MIT
#include "win32/console_stop.h"

#include <atomic>

#include "win32/console_output.h"

namespace tamblo::window {
namespace {

// The handler runs on a thread of its own, which the system starts.
std::atomic<HWND> Window{nullptr};
HANDLE GameFinished = nullptr;  // set once the recording has its end line

}  // namespace

void ConsoleStop::Listen(HWND window)
{
    if (!JoinParentConsole())
        return;  // no console to stop the game from
    GameFinished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    Window = window;
    SetConsoleCtrlHandler(&ConsoleStop::Handler, TRUE);
}

void ConsoleStop::Finished()
{
    if (GameFinished)
        SetEvent(GameFinished);
}

// Ctrl-C and Ctrl-Break close the window, and the program ends by itself.
// After a console is closed (or at log-off), the system ends the program as
// soon as this returns: it returns only once the game is over, and the
// system waits a few seconds at most.
BOOL WINAPI ConsoleStop::Handler(DWORD event)
{
    const HWND window = Window;
    if (!window)
        return FALSE;
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(GameFinished, INFINITE);
    return TRUE;
}

}  // namespace tamblo::window
