// SPDX-License-Identifier: MIT
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <memory>
#include <optional>
#include <string>

#include "recorder.h"
#include "replayer.h"

class TForm1;

namespace tamblo::window {

// --record FILE and --replay FILE: what the window records to or replays
// from. Everything it opens is opened, and every bad input found, before the
// window exists.
class RecordingSession {
public:
    // Adds --record and --replay to the program's options.
    static void AddOptions(QCommandLineParser& parser);

    // Opens what the options ask for; the one-line reason when it cannot.
    // A recording that is merely cut short is no error: `note` says so.
    std::optional<std::string> Open(const QCommandLineParser& parser, std::string& note);

    // What the window is to hear its events through; nullptr for neither.
    EventTap* Tap();

    // Once the window exists, and once the game is over.
    void Started(TForm1& form);
    void Finished(const Playfield& pf);

private:
    std::optional<std::string> OpenReplay(const std::string& path, std::string& note);

    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<Replayer> replayer_;
};

}  // namespace tamblo::window
