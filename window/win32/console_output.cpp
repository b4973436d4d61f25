// SPDX-License-Identifier: MIT
#include "win32/console_output.h"

#include <windows.h>

#include <string>

#include "win32/wide_text.h"
#include "core/window_definition.h"

namespace tamblo::window {
namespace {

// Lines end in CR LF, as Windows programs write them.
std::string WithCrLf(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

bool Write(HANDLE handle, std::string_view text)
{
    if (!handle || handle == INVALID_HANDLE_VALUE || GetFileType(handle) == FILE_TYPE_UNKNOWN)
        return false;
    const std::wstring wide = Wide(text);
    DWORD written = 0;
    if (WriteConsoleW(handle, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr))
        return true;
    const std::string bytes = WithCrLf(text);
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

// A program built for the window subsystem starts without standard handles
// unless they were redirected; the console of a command prompt it was started
// from can still be borrowed.
bool ToConsole(Stream stream, std::string_view text)
{
    const DWORD which = stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    if (Write(GetStdHandle(which), text))
        return true;
    if (!JoinParentConsole())
        return false;
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    const bool done = Write(console, text);
    if (console != INVALID_HANDLE_VALUE)
        CloseHandle(console);
    return done;
}

}  // namespace

// ERROR_ACCESS_DENIED: a console is attached already.
bool JoinParentConsole()
{
    static const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) || GetLastError() == ERROR_ACCESS_DENIED;
    return attached;
}

void Tell(Stream stream, const ProgramText& text)
{
    if (!ToConsole(stream, text.line))
        MessageBoxW(nullptr, Wide(text.box).c_str(), Wide(ApplicationTitle).c_str(),
                    MB_OK | (stream == Stream::Error ? MB_ICONERROR : 0));
}

void TellConsoleOnly(Stream stream, std::string_view text)
{
    ToConsole(stream, text);
}

}  // namespace tamblo::window
