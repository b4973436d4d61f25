// SPDX-License-Identifier: MIT
// Start-up on Windows: the command line and the recording session
// (ProgramStart); the game window, created from its definition; the message
// loop until the player closes the window.
#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "win32/console_output.h"
#include "win32/console_stop.h"
#include "win32/main.h"
#include "desktop/program_start.h"
#include "win32/wide_text.h"

using namespace tamblo;
using namespace tamblo::window;

namespace {

// The console the program was started from, else a box for what matters.
class WindowsConsole final : public ProgramConsole {
public:
    void Print(const ProgramText& text) override { Tell(Stream::Output, text); }
    void Complain(const ProgramText& text) override { Tell(Stream::Error, text); }
    void Remark(std::string_view line) override { TellConsoleOnly(Stream::Error, line); }
};

int RunMessageLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int Play(ProgramStart& start)
{
    TForm1 form(GetModuleHandleW(nullptr), start.Tap());
    form.ShowCentred();
    // The recording gets its end line however the game ends: the window
    // closed, the session ended under it, or the console it was started from
    // stopped it.
    const auto finish = [&start, &form] {
        start.Finish(form.Core());
        ConsoleStop::Finished();
    };
    form.OnSessionEnd(finish);
    if (start.Recording())
        ConsoleStop::Listen(form.Hwnd());
    start.Started(form.Core(), [&form] { form.Leave(); });
    form.OnFileDropped([&start, &form](const std::string& path) {
        start.Dropped(path, form.Core(), [&form](EventTap* tap) -> FormCore& { return form.NewGame(tap); });
    });
    const int status = RunMessageLoop();
    finish();
    return start.ExitStatus(status);
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    WindowsConsole console;
    ProgramStart start(console);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8(argv[i]));
    // Windows programs show their help at /? too.
    static constexpr std::string_view HelpWords[] = {"/?", "-?"};
    if (const auto status = start.Open(arguments, {}, HelpWords))
        return *status;
    try {
        return Play(start);
    } catch (const std::runtime_error& error) {  // a picture, or the window itself
        return start.Failed(error.what());
    }
}
