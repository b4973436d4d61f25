// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "link_text.h"
#include "recorder.h"
#include "replayer.h"

namespace tamblo::window {

class FormCore;
class ReplayTimer;

// What the window records to (--record FILE) or replays from (--replay
// FILE). Every file is opened before the window opens, and every bad input
// found then that a short first slice of reading finds; a long recording
// is read and checked behind the replay (ReplayPreparation).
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

    // How links to games are read (the desktop programs: game_link.h's
    // ReadLink). Without it, a replay is only ever a file of a recording.
    void ReadLinksWith(recording::LinkReader reader) { readLink_ = reader; }

    // What messages about the replayed recording call it, in place of its
    // path: the page keeps it in a file of its own, with another name.
    void CallReplay(std::string name) { replayName_ = std::move(name); }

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
    std::string About(std::string_view message) const;
    std::string Note(const ReplayPreparation& preparation) const;
    static std::optional<std::string> ReadReplayFile(const std::string& path, std::string& bytes);
    // No replay: `why` becomes the note, and the game is played live.
    static std::optional<std::string> PlayLive(const std::string& why, std::string& note);

    // Without a recording, a given seed still reaches the game through a tap.
    class SeedOnly;

    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<SeedOnly> seedOnly_;
    std::unique_ptr<Replayer> replayer_;
    std::string replayName_;
    std::string path_;         // the replay as the command line gave it
    bool linkGiven_ = false;   // the argument itself is the link
    bool linked_ = false;      // the replay came as a link
    std::function<void(const std::string&)> noted_;
    recording::LinkReader readLink_ = nullptr;
};

}  // namespace tamblo::window
