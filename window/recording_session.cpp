// SPDX-License-Identifier: MIT
#include "recording_session.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "main.h"
#include "quoted.h"
#include "whole_recording.h"

namespace tamblo::window {
namespace {

const QString RecordName = QStringLiteral("record");
const QString ReplayName = QStringLiteral("replay");

}  // namespace

void RecordingSession::AddOptions(QCommandLineParser& parser)
{
    parser.addOption(QCommandLineOption(
        RecordName, QStringLiteral("Records the game to <file> as it is played (replay it with --replay or tamblo-sim)."),
        QStringLiteral("file")));
    parser.addOption(QCommandLineOption(
        ReplayName, QStringLiteral("Plays the game recorded in <file> back, then lets the player go on."),
        QStringLiteral("file")));
}

std::optional<std::string> RecordingSession::Open(const QCommandLineParser& parser, std::string& note)
{
    const bool record = parser.isSet(RecordName);
    const bool replay = parser.isSet(ReplayName);
    if (record && replay)
        return "--record and --replay do not go together";
    if (parser.values(RecordName).size() > 1 || parser.values(ReplayName).size() > 1)
        return "--record and --replay are given once each at most";
    if (record) {
        std::string error;
        recorder_ = Recorder::Open(parser.value(RecordName).toStdString(), error);
        if (!recorder_)
            return error;
    }
    if (replay)
        return OpenReplay(parser.value(ReplayName).toStdString(), note);
    return std::nullopt;
}

std::optional<std::string> RecordingSession::OpenReplay(const std::string& path, std::string& note)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return "cannot open " + recording::Quoted(path) + ": is a directory";
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot open " + recording::Quoted(path) + ": " + (errno ? std::strerror(errno) : "unknown error");
    recording::WholeRecording whole = recording::ReadWholeRecording(file);
    if (!whole.error.empty() && !whole.cutShort)
        return whole.error;
    if (whole.cutShort)
        note = whole.error + "; the game goes on live from there";
    replayer_ = std::make_unique<Replayer>(std::move(whole));
    return std::nullopt;
}

EventTap* RecordingSession::Tap()
{
    if (recorder_)
        return recorder_.get();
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
