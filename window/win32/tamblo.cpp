// SPDX-License-Identifier: MIT
// Start-up on Windows: the command line; the game window, created from its
// definition; the message loop until the player closes the window.
#include <windows.h>

#include <new>
#include <utility>
#include <string>
#include <vector>

#include "console_output.h"
#include "console_stop.h"
#include "main.h"
#include "program_options.h"
#include "recording_session.h"
#include "state_file.h"
#include "wide_text.h"

using namespace tamblo;
using namespace tamblo::window;

namespace {

// The timers that run from the start all run, unless the system refused one
// (the error box has said so already).
bool TimersArmed(FormCore& core)
{
    if (core.PlayerHeld())
        return true;  // a replay fires the handlers itself
    const Playfield defined;
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        if (defined.TimerAt(n).Enabled() && !core.TimerOn(n))
            return false;
    return true;
}

int RunMessageLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

int Play(const ProgramOptions& options, RecordingSession& session)
{
    TForm1 form(GetModuleHandleW(nullptr), session.Tap());
    if (!TimersArmed(form.Core()))
        return 1;
    form.ShowCentred();
    if (Replayer* replay = session.Replay()) {
        form.OnReplayAlarm([replay] { replay->PlayNext(); });
        if (!options.exitStatePath.empty())
            replay->WhenLive([&form, &options] {
                if (const auto error = WriteStateLine(options.exitStatePath, form.Field()))
                    form.ReportError(*error);
                form.Leave();
            });
    }
    // The recording gets its end line however the game ends: the window
    // closed, the session ended under it, or the console it was started from
    // stopped it.
    bool finished = false;
    const auto finish = [&] {
        if (!std::exchange(finished, true))
            session.Finished(form.Field());
        ConsoleStop::Finished();
    };
    form.OnSessionEnd(finish);
    if (!options.recordPath.empty())
        ConsoleStop::Listen(form.Handle());
    session.Started(form.Core(), form);
    const int status = RunMessageLoop();
    finish();
    return status;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8(argv[i]));
    const ProgramOptions options = ProgramOptions::Parse(arguments);
    if (!options.play) {
        if (!options.standardOutput.empty())
            Tell(Stream::Output, options.standardOutput);
        if (!options.errorLine.empty())
            Tell(Stream::Error, options.errorLine);
        return options.exitStatus;
    }

    // Whatever the game is to be recorded to or replayed from is opened
    // before the window, so that a bad file is reported first.
    RecordingSession session;
    std::string note;
    try {
        if (const auto error = session.Open(options.recordPath, options.replayPath, note, options.seed)) {
            Tell(Stream::Error, "tamblo: " + *error + "\n");
            return 2;
        }
    } catch (const std::bad_alloc&) {
        Tell(Stream::Error, "tamblo: not enough memory for the recording\n");
        return 2;
    }
    if (!note.empty())
        TellConsoleOnly(Stream::Error, "tamblo: " + note + "\n");

    try {
        return Play(options, session);
    } catch (const PictureError& error) {
        Tell(Stream::Error, std::string("tamblo: ") + error.what() + "\n");
        return 1;
    }
}
