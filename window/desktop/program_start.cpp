// SPDX-License-Identifier: MIT
#include "desktop/program_start.h"

#include <new>

#include "core/form_core.h"
#include "link/game_link.h"
#include "desktop/state_file.h"
#include "bytes/quoted.h"

namespace tamblo::window {

// Carries a game from the command line to the program's end, through one RecordingSession held in
// session_. Open reads the options and opens the session before there is a window; the window is
// then made on Tap(), and Started ties the replay to it. Dropped puts a new session and a new
// FormCore in place of the old pair, and Finish ends whichever is current. The options stay in
// options_, since later steps still read the paths.
std::optional<int> ProgramStart::Open(std::span<const std::string> arguments, std::span<const PlatformOption> platform,
                                      std::span<const std::string_view> helpWords)
{
    options_ = ProgramOptions::Parse(arguments, platform, helpWords);
    if (!options_.play) {
        if (!options_.standardOutput.empty())
            console_.Print({options_.standardOutput, options_.boxOutput});
        if (!options_.errorLine.empty())
            console_.Complain(Said(options_.errorLine));
        return options_.exitStatus;
    }
    std::string note;
    // The session is told how to read links and whether it may replace a file before Open, which
    // is where both matter.
    session_->ReadLinksWith(&recording::ReadLink);
    session_->ReplaceExisting(options_.overwrite);
    session_->WhenNoted([this](const std::string& late) { console_.Remark("tamblo: " + late + "\n"); });
    try {
        if (const auto error = session_->Open(options_.recordPath, options_.replayPath, note, options_.seed)) {
            console_.Complain(Said("tamblo: " + *error + "\n"));
            return 2;
        }
    } catch (const std::bad_alloc&) {  // a recording piped in, too large to hold
        console_.Complain(Said("tamblo: not enough memory for the recording\n"));
        return 2;
    }
    // A note comes with a successful opening, so the game still goes on.
    if (!note.empty())
        console_.Remark("tamblo: " + note + "\n");
    return std::nullopt;
}

void ProgramStart::PlayNext()
{
    // The session is looked up at each call, so a timer set up earlier drives the new replay after
    // Dropped has changed sessions.
    if (Replayer* replay = session_->Replay())
        replay->PlayNext();
}

void ProgramStart::Started(FormCore& core, ReplayTimer& timer, std::function<void()> leave)
{
    // Kept before `leave` is moved into the callback below, because Dropped starts its replay with
    // the same function.
    leave_ = leave;
    Replayer* replay = session_->Replay();
    // Set before the session starts, so that a replay going live during the start is not missed. A
    // failed write still leaves the program; exitStateFailed_ then makes ExitStatus give 1.
    if (replay && !options_.exitStatePath.empty())
        replay->WhenLive([this, &core, leave = std::move(leave)] {
            if (const auto error = WriteStateLine(options_.exitStatePath, core.Field())) {
                console_.Complain(Said("tamblo: " + *error + "\n"));
                exitStateFailed_ = true;
            }
            leave();
        });
    session_->Started(core, timer);
}

void ProgramStart::Started(FormCore& core, std::function<void()> leave)
{
    core.Clock().WhenReplayDue([this] { PlayNext(); });
    Started(core, core.Clock(), std::move(leave));
}

// The game being played ends only once the replay has been read through and
// holds up: a file that does not, or a bad link in it, is refused. The old
// game's core goes before its session (it hears through the session's tap).
void ProgramStart::Dropped(const std::string& path, FormCore& core, const NewGame& renew)
{
    // Opened beside the current session, which stays untouched until the file has been accepted.
    auto next = std::make_unique<RecordingSession>();
    next->ReadLinksWith(&recording::ReadLink);
    std::string note;
    std::optional<std::string> refusal;
    try {
        // The empty record path means the dropped game is not recorded.
        refusal = next->Open({}, path, note);
    } catch (const std::bad_alloc&) {
        refusal = "not enough memory for the recording";
    }
    // No error from Open is not enough: without a Replayer there is nothing to play.
    if (!refusal && !next->Replay())
        refusal = next->LinkRefusal();
    if (refusal) {
        console_.Remark("tamblo: " + *refusal + "\n");
        core.ReportError(*refusal);
        return;
    }
    // Worded now, while recordPath still names the file; it is cleared below, after which
    // Recording() is false.
    const std::string ended = Recording() ? "the game recorded to " + recording::Quoted(options_.recordPath)
                                                + " has ended, its recording complete: the replay is not recorded"
                                          : "";
    Finish(core);
    // `core` may be gone once renew returns, so everything after uses `fresh`. The tap stays valid
    // through the next line, as moving the unique_ptr does not move the session.
    FormCore& fresh = renew(next->Tap());
    session_ = std::move(next);
    options_.recordPath.clear();
    Started(fresh, leave_);
    // Told last, in the new game's window, because Finish has closed the old one's boxes.
    for (const std::string& said : {ended, note})
        if (!said.empty()) {
            console_.Remark("tamblo: " + said + "\n");
            fresh.ReportError(said);
        }
}

// Dropped calls this as well, for the game it replaces. `core` must still be alive, as its
// playfield is read after the boxes have closed.
void ProgramStart::Finish(FormCore& core)
{
    session_->Ending();
    core.CloseEveryBox();
    session_->Finished(core.Field());
}

// Gives 1, where a mistyped option or an unusable recording gives 2 from Open.
int ProgramStart::Failed(std::string_view why)
{
    console_.Complain(Said("tamblo: " + std::string(why) + "\n"));
    return 1;
}

}  // namespace tamblo::window
