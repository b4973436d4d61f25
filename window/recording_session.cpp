// SPDX-License-Identifier: MIT
#include "recording_session.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "main.h"
#include "quoted.h"

namespace tamblo::window {

// Holds either a recorder or a recording to replay, and hands it to the window as its event tap.
// The calls go in the order Open, Tap, Started, Finished: Open reads the files, and Tap builds the
// replayer that Started sets going. Started does nothing if Tap has not run, and Finished acts
// only on a recorder.
std::optional<std::string> RecordingSession::Open(const std::string& recordPath, const std::string& replayPath,
                                                  std::string& note)
{
    // Checked before any file is opened, so a refused command line does not touch the recording
    // path.
    if (!recordPath.empty() && !replayPath.empty())
        return "--record and --replay do not go together";
    if (!recordPath.empty()) {
        std::string error;
        recorder_ = Recorder::Open(recordPath, error);
        if (!recorder_)
            return error;
    }
    if (!replayPath.empty())
        return OpenReplay(replayPath, note);
    return std::nullopt;
}

std::optional<std::string> RecordingSession::OpenReplay(const std::string& path, std::string& note)
{
    std::error_code ec;
    // On some systems a directory opens as a stream and fails only when read. If the check itself
    // fails it gives false, and the open below reports the reason.
    if (std::filesystem::is_directory(path, ec))
        return "cannot open " + recording::Quoted(path) + ": is a directory";
    // Cleared so that a failed open does not report an older error.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot open " + recording::Quoted(path) + ": " + (errno ? std::strerror(errno) : "unknown error");
    recording::WholeRecording whole = recording::ReadWholeRecording(file);
    // A recording cut short also carries an error text, but it is kept and the text becomes the
    // note.
    if (!whole.error.empty() && !whole.cutShort)
        return whole.error;
    if (whole.cutShort)
        note = whole.error + "; the game goes on live from there";
    toReplay_ = std::move(whole);
    return std::nullopt;
}

EventTap* RecordingSession::Tap()
{
    if (recorder_)
        return recorder_.get();
    // The optional stays filled after the move, so the test of replayer_ is what keeps a second
    // call from building another one out of an emptied recording.
    if (toReplay_ && !replayer_)
        replayer_ = std::make_unique<Replayer>(std::move(*toReplay_));  // its timer needs the application
    return replayer_.get();
}

void RecordingSession::Started(TForm1& form)
{
    if (replayer_)
        replayer_->Start(form);
}

void RecordingSession::Finished(const Playfield& pf)
{
    if (recorder_)
        recorder_->Finish(pf);
}

}  // namespace tamblo::window
