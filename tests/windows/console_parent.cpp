// SPDX-License-Identifier: MIT
// A console program that starts another on its console, as a command prompt
// does, then stops it from there with Ctrl-C or Ctrl-Break: how
// tools/test-windows.py stops a game started from a console.
//
//   console_parent.exe c|break|none READY_FILE PROGRAM [ARGUMENT...]
//
// Once READY_FILE exists, the console's Ctrl-C (or Ctrl-Break) goes to every
// process on it; this one lets it pass. With "none" nothing is sent: the
// console itself is closed from outside. The exit status is PROGRAM's, or 99
// when it did not end within 30 seconds of the stop, 98 when it could not be
// started or READY_FILE never came.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI LetPass(DWORD)
{
    return TRUE;
}

std::wstring Quoted(const std::wstring& argument)
{
    return L"\"" + argument + L"\"";
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 4)
        return 98;
    const std::wstring stop = argv[1];
    const DWORD event = stop == L"break" ? CTRL_BREAK_EVENT : CTRL_C_EVENT;
    std::wstring command = Quoted(argv[3]);
    for (int i = 4; i < argc; ++i)
        command += L" " + Quoted(argv[i]);
    AllocConsole();  // when started without one (under Wine from a pipe)
    SetConsoleCtrlHandler(&LetPass, TRUE);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 98;
    for (int waited = 0; GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES; waited += 50) {
        if (waited > 60000)
            return 98;
        Sleep(50);
    }
    if (stop != L"none" && !GenerateConsoleCtrlEvent(event, 0))
        fwprintf(stderr, L"GenerateConsoleCtrlEvent: error %lu\n", GetLastError());
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 99);
        return 99;
    }
    DWORD status = 99;
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
