// SPDX-License-Identifier: MIT
#include "recording_session.h"

#include <cstdio>

#include "compact_reader.h"
#include "expansion.h"
#include "link_text.h"
#include "memory_source.h"
#include "quoted.h"
#include "recording_file.h"
#include "recording_reader.h"
#include "replay_error.h"

namespace tamblo::window {
namespace {

// About 64 hours of play in the whole form.
constexpr std::size_t MaxReplayBytes = std::size_t{256} << 20;

std::string_view FirstLine(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\n'));
}


}  // namespace

// Hears nothing and drives nothing: it only hands the game its seed.
class RecordingSession::SeedOnly final : public EventTap {
public:
    explicit SeedOnly(std::uint32_t seed) : seed_(seed) {}
    std::optional<std::uint32_t> Seed() override { return seed_; }
    bool Drives() const override { return false; }
    void Reaching(const recording::GameEvent&, const Playfield&) override {}
    void NoticeOpening(std::string_view) override {}
    void NoticeClosed() override {}

private:
    std::uint32_t seed_;
};

RecordingSession::RecordingSession() = default;
RecordingSession::~RecordingSession() = default;

std::optional<std::string> RecordingSession::Open(const std::string& recordPath, const std::string& replayPath,
                                                  std::string& note, std::optional<std::uint32_t> seed)
{
    if (!replayPath.empty())
        if (auto error = OpenReplay(replayPath, note))
            return error;
    if (!recordPath.empty()) {
        if (auto error = OpenRecording(recordPath, replayer_ ? replayer_->Seed() : seed))
            return error;
        if (replayer_)
            replayer_->RecordTo(*recorder_);
    } else if (seed) {
        seedOnly_ = std::make_unique<SeedOnly>(*seed);
    }
    return std::nullopt;
}

// A file of a recording is read into memory whole; a link given whole is
// its own bytes, and is not repeated in the messages about it.
std::optional<std::string> RecordingSession::OpenReplay(const std::string& path, std::string& note)
{
    if (readLink_ && recording::NamesLink(path))
        return ReplayFrom(path, {}, {}, note);
    std::string bytes;
    if (auto error = ReadReplayFile(path, bytes))
        return error;
    return ReplayFrom(std::move(bytes), recording::Quoted(path), path, note);
}

std::optional<std::string> RecordingSession::OpenReplayBytes(std::string bytes, const std::string& fileName,
                                                             std::string& note)
{
    return ReplayFrom(std::move(bytes), fileName.empty() ? "the link" : recording::Quoted(fileName), fileName, note);
}

// The recording is read through once now, to refuse bad bytes before
// anything plays; the replay then moves about in them freely. A link (the
// argument itself, or a file's text) gives the compact form, which is
// expanded into the whole one first. A bad link is a game someone shared,
// not a file of the player's: it is said in one line, and the game is
// played live.
std::optional<std::string> RecordingSession::ReplayFrom(std::string bytes, const std::string& called,
                                                        const std::string& fileName, std::string& note)
{
    const bool linked = readLink_ && recording::IsLinkText(bytes);
    const auto about = [&](std::string_view message) {
        return called.empty() ? std::string(message) : called + ": " + std::string(message);
    };
    if (linked) {
        recording::LinkReading link = readLink_(bytes);
        if (!link.error.empty())
            return PlayLive(about(link.error), note);
        bytes = std::move(link.compact);
    }
    if (recording::CompactReader::IsHeader(FirstLine(bytes))) {
        try {
            bytes = recording::ExpandedText(bytes);
        } catch (const recording::ReplayError& e) {
            if (linked)
                return PlayLive(about("in the link: " + std::string(e.what())), note);
            return about(e.what());
        }
    }
    auto in = std::make_unique<recording::MemorySource>(std::move(bytes));
    const recording::RecordingScan scan = recording::ScanRecording(*in);
    if (!scan.error.empty() && !scan.playable)
        return about(scan.error);
    if (!scan.error.empty())
        note = about(scan.error) + "; the game goes on live from there";
    in->Rewind();
    replayer_ = std::make_unique<Replayer>(std::move(in), fileName);
    return std::nullopt;
}

std::optional<std::string> RecordingSession::ReadReplayFile(const std::string& path, std::string& bytes)
{
    recording::File file;
    if (auto error = recording::OpenToRead(path, file))
        return error;
    if (!recording::ReadAtMost(file, MaxReplayBytes, bytes))
        return "more than " + std::to_string(MaxReplayBytes >> 20) + " MiB of recording in " + recording::Quoted(path);
    return std::nullopt;
}

// A write that fails mid-game ends the recording, not the game.
std::optional<std::string> RecordingSession::OpenRecording(const std::string& path, std::optional<std::uint32_t> seed)
{
    auto file = std::make_unique<recording::File>();
    if (auto reason = recording::OpenToWrite(path, *file))
        return reason;
    auto recorder = std::make_unique<Recorder>(*file, seed);
    if (!recorder->Writer().Good())
        return "cannot write " + recording::Quoted(path) + ": " + file->WriteFailure();
    recording::File& written = *file;
    recorder->WhenWriteFails([&written, path] {
        std::fprintf(stderr, "tamblo: writing %s failed: %s; the game goes on unrecorded\n",
                     recording::Quoted(path).c_str(), written.WriteFailure().c_str());
    });
    recordFile_ = std::move(file);
    recorder_ = std::move(recorder);
    return std::nullopt;
}

std::optional<std::string> RecordingSession::PlayLive(const std::string& why, std::string& note)
{
    note = why + "; the game starts live instead";
    return std::nullopt;
}

// A replay hands what it records on to the recorder.
EventTap* RecordingSession::Tap()
{
    if (replayer_)
        return replayer_.get();
    if (recorder_)
        return recorder_.get();
    return seedOnly_.get();
}

void RecordingSession::Started(FormCore& form, ReplayTimer& timer)
{
    if (replayer_)
        replayer_->Start(form, timer);
}

void RecordingSession::Ending()
{
    if (replayer_)
        replayer_->Stop();
}

void RecordingSession::Finished(const Playfield& pf)
{
    if (recorder_)
        recorder_->Finish(pf);
}

}  // namespace tamblo::window
