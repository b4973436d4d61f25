// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "compact/link_text.h"
#include "replay/recorder.h"
#include "bytes/recording_file.h"
#include "replay/replayer.h"

namespace tamblo::recording {
class File;
}

namespace tamblo::window {

class FormCore;
class ReplayTimer;

// What the window records to (--record FILE) or replays from (--replay
// FILE). Every file is opened before the window opens, and every bad input
// found then that a short first slice of reading finds; a long recording is
// read and checked behind the replay (ReplayPreparation). The recorder and
// the replay themselves work on bytes: the session opens the files around
// them, or, on the page, is handed the bytes.
class RecordingSession {
public:
    RecordingSession();
    ~RecordingSession();
    RecordingSession(const RecordingSession&) = delete;
    RecordingSession& operator=(const RecordingSession&) = delete;

    // Opens what is asked for (an empty path: nothing); the one-line reason
    // when it cannot, naming the file. A recording that plays only up to a
    // point (cut short, or past a limit) is no error: `note` says so.
    // `seed`, when given, seeds the game's random numbers (and is recorded).
    // Which of these go together is the command line's to decide
    // (ProgramOptions). A replay carries its own seed; recorded too, the
    // recording takes the replay's seed and starts with what the player
    // watched up to where they took the game over.
    std::optional<std::string> Open(const std::string& recordPath, const std::string& replayPath,
                                    std::string& note, std::optional<std::uint32_t> seed = std::nullopt);

    // Whether --record may replace an existing file (--overwrite); never the
    // one being replayed.
    void ReplaceExisting(bool replace) { replaceExisting_ = replace; }

    // How links to games are read (the desktop programs: game_link.h's
    // ReadLink). Without it, a replay is only ever a file of a recording.
    void ReadLinksWith(recording::LinkReader reader) { readLink_ = reader; }

    // A replay of a recording already in memory, checked as Open checks a
    // file: the page's, given as a file (`fileName`, as the player's system
    // called it: what messages call it; its text as editors save it, any
    // form) or, with no name, as what a link carried (the compact form
    // only, as ReadLink holds it). Nothing is recorded.
    std::optional<std::string> OpenReplayBytes(std::string bytes, const std::string& fileName, std::string& note);

    // Why a link given to replay was refused, and the game is played live.
    const std::string& LinkRefusal() const { return linkRefusal_; }

    // Where a note found once the window plays goes (a recording that stops
    // short of its end, found behind the replay): the desktop's standard
    // error, the page's status line.
    void WhenNoted(std::function<void(const std::string&)> noted) { noted_ = std::move(noted); }

    // What the window is to hear its events through; nullptr for neither.
    EventTap* Tap();
    // The replay, when there is one.
    Replayer* Replay() { return replayer_.get(); }

    // Once the window exists (a replay then starts, called back by
    // `timer`), and once the game is over.
    void Started(FormCore& form, ReplayTimer& timer);
    // As the program ends: first Ending (a replay still playing stops where
    // it stands), then, once the boxes are closed, Finished.
    void Ending();
    void Finished(const Playfield& pf);

private:
    std::optional<std::string> OpenReplay(const std::string& path, std::string& note);
    // `called` is what messages call the recording ("'FILE'", "the link"),
    // empty for a link given whole; `fileName` what the replay's technical
    // line calls it.
    std::optional<std::string> ReplayFrom(std::string bytes, const std::string& called, const std::string& fileName,
                                          std::string& note);
    std::string About(std::string_view message) const;
    std::string Note(const ReplayPreparation& preparation) const;
    std::optional<std::string> ReadReplayFile(const std::string& path, std::string& bytes);
    std::optional<std::string> OpenRecording(const std::string& path, std::optional<std::uint32_t> seed);
    // A write that failed: said on standard error, and in the window once it
    // is there and not yet going.
    void TellWriteFailure(const std::string& path);
    // No replay: `why` becomes the note, and the game is played live.
    std::optional<std::string> PlayLive(const std::string& why, std::string& note);

    // Without a recording, a given seed still reaches the game through a tap.
    class SeedOnly;

    std::unique_ptr<recording::File> recordFile_;  // before the recorder that writes to it
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<SeedOnly> seedOnly_;
    std::unique_ptr<Replayer> replayer_;
    std::string called_;     // what messages call the replay (ReplayFrom)
    bool linked_ = false;    // the replay came as a link
    std::function<void(const std::string&)> noted_;
    recording::LinkReader readLink_ = nullptr;
    bool replaceExisting_ = false;
    std::optional<recording::FileIdentity> replayedFile_;  // which file the replay was read from
    FormCore* form_ = nullptr;  // the window, while it may show an error box
    std::string writeFailure_;  // a failure the window has still to show
    std::string linkRefusal_;
};

}  // namespace tamblo::window
