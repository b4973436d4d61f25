// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "desktop/program_console.h"
#include "desktop/program_options.h"
#include "replay/recording_session.h"

namespace tamblo::window {

class FormCore;
class ReplayTimer;

// What every desktop program does around its game window, written once:
// it reads the command line and opens what the game is recorded to or
// replayed from before any window opens, so that --help, a mistake or a bad
// file needs no display; once the window exists it starts the replay; with
// --exit-state it writes the playfield as the replay goes live and ends the
// program; and it gives the recording its end line once, however the
// program ends.
class ProgramStart {
public:
    explicit ProgramStart(ProgramConsole& console) : console_(console) {}
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

    // `arguments` are those after the program's name; `platform` the
    // options the platform takes for itself. The exit status when the
    // program is to stop now, having said why (or printed its help);
    // nothing when the game is to be played.
    // `helpWords` the platform's own words for --help.
    std::optional<int> Open(std::span<const std::string> arguments, std::span<const PlatformOption> platform = {},
                            std::span<const std::string_view> helpWords = {});

    // Whether the game is being recorded (--record).
    bool Recording() const { return !options_.recordPath.empty(); }
    // What the window is to hear its events through; nullptr for nothing.
    EventTap* Tap() { return session_->Tap(); }
    // What the replay's timer calls back; nothing without a replay.
    void PlayNext();

    // Once the window exists and has run FormCreate. `leave` ends the
    // program as closing the window does; it may be called before the
    // event loop runs.
    void Started(FormCore& core, ReplayTimer& timer, std::function<void()> leave);
    // The same with the window's own clock calling the replay back.
    void Started(FormCore& core, std::function<void()> leave);
    // How a port puts a new game in its window: the FormCore it holds, made
    // anew on `tap` once the one before has gone, and started
    // (FormCore::Start).
    using NewGame = std::function<FormCore&(EventTap* tap)>;
    // A file the player dropped on the window, whose game is `core`, after
    // Started: checked first, as --replay checks it. Refused, the game goes
    // on exactly as it was, its recording too, and an error box says why.
    // Accepted, the game being played ends as at the program's end (its
    // recording complete, end line and all, which an error box tells), and
    // the replay takes the window through `renew`, unrecorded, going live at
    // its end as any replay does.
    void Dropped(const std::string& path, FormCore& core, const NewGame& renew);

    // As the program ends, whichever way: every box closes, then the first
    // call ends the recording, and the recorder ignores any later one.
    void Finish(FormCore& core);
    // What the program exits with once its event loop returned `loopStatus`:
    // 1 if the playfield could not be written with --exit-state.
    int ExitStatus(int loopStatus) const { return exitStateFailed_ ? 1 : loopStatus; }

    // The window could not be made: says why, and gives the exit status.
    int Failed(std::string_view why);

private:
    ProgramConsole& console_;
    ProgramOptions options_;
    std::unique_ptr<RecordingSession> session_ = std::make_unique<RecordingSession>();
    std::function<void()> leave_;
    bool exitStateFailed_ = false;
};

}  // namespace tamblo::window
