// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "recorder.h"
#include "replayer.h"
#include "whole_recording.h"

class TForm1;

namespace tamblo::window {

// What the window records to (--record FILE) or replays from (--replay
// FILE). Every file is opened, and every bad input found, before the
// application starts.
class RecordingSession {
public:
    // Opens what is asked for (an empty path: nothing); the one-line reason
    // when it cannot. A recording that is merely cut short is no error:
    // `note` says so.
    std::optional<std::string> Open(const std::string& recordPath, const std::string& replayPath,
                                    std::string& note);

    // What the window is to hear its events through, once the application
    // runs; nullptr for neither.
    EventTap* Tap();

    // Once the window exists, and once the game is over.
    void Started(TForm1& form);
    void Finished(const Playfield& pf);

private:
    std::optional<std::string> OpenReplay(const std::string& path, std::string& note);

    std::unique_ptr<Recorder> recorder_;
    std::optional<recording::WholeRecording> toReplay_;
    std::unique_ptr<Replayer> replayer_;
};

}  // namespace tamblo::window
