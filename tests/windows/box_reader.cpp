// SPDX-License-Identifier: MIT
// Starts a program as the desktop does, with no console and no standard
// handles, and reads the message box it shows instead: how
// tools/test-windows.py sees what the game says in a box.
//
//   box_reader.exe OUT_FILE PROGRAM [ARGUMENT...]
//
// Built for the window subsystem, so that it has no console for PROGRAM to
// join, and PROGRAM gets no standard handles. Once a box of PROGRAM's shows, OUT_FILE gets, in UTF-8, its caption
// on the first line and its text after it; the box is answered with OK, and
// the exit status is PROGRAM's: 97 when no box showed within 60 seconds, 98
// when PROGRAM could not be started.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD process;
    HWND box = nullptr;
};

std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK FindBox(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->process && IsWindowVisible(window) && ClassOf(window) == L"#32770") {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

// The box's message: its longest static text (the icon is a static too).
BOOL CALLBACK FindMessage(HWND child, LPARAM lParam)
{
    auto* message = reinterpret_cast<std::wstring*>(lParam);
    if (ClassOf(child) == L"Static") {
        const std::wstring text = TextOf(child);
        if (text.size() > message->size())
            *message = text;
    }
    return TRUE;
}

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    if (argc < 3)
        return 98;
    std::wstring command;
    for (int i = 2; i < argc; ++i)
        command += (i > 2 ? L" \"" : L"\"") + std::wstring(argv[i]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;  // none: Wine would hand on its own otherwise
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return 98;
    Search search{started.dwProcessId};
    for (int i = 0; i < 600 && !search.box; ++i) {
        EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
        if (!search.box)
            Sleep(100);
    }
    if (!search.box) {
        TerminateProcess(started.hProcess, 97);
        return 97;
    }
    std::wstring message;
    EnumChildWindows(search.box, &FindMessage, reinterpret_cast<LPARAM>(&message));
    if (FILE* out = _wfopen(argv[1], L"wb")) {
        const std::string text = Utf8(TextOf(search.box) + L"\n" + message);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    PostMessageW(search.box, WM_COMMAND, IDOK, 0);
    WaitForSingleObject(started.hProcess, 30000);
    DWORD status = 99;
    GetExitCodeProcess(started.hProcess, &status);
    return static_cast<int>(status);
}
