// SPDX-License-Identifier: MIT
#include "recording_session.h"

#include "compact_reader.h"
#include "expansion.h"
#include "line_message.h"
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

// False when there is more than `limit`.
bool ReadAtMost(recording::ByteSource& in, std::size_t limit, std::string& bytes)
{
    char block[65536];
    while (const std::size_t got = in.Read(block, sizeof block)) {
        if (bytes.size() + got > limit)
            return false;
        bytes.append(block, got);
    }
    return true;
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
        return OpenReplay(replayPath, note);
    if (!recordPath.empty()) {
        std::string error;
        recorder_ = Recorder::Open(recordPath, error, seed);
        if (!recorder_)
            return error;
    } else if (seed) {
        seedOnly_ = std::make_unique<SeedOnly>(*seed);
    }
    return std::nullopt;
}

// A recording is read into memory whole, and read through once now, to
// refuse a bad file before the window opens; the replay then moves about in
// it freely. A link (the argument itself, or a file's text) gives the compact
// form, which is expanded into the whole one first. A bad link is a game
// someone shared, not a file of the player's: it is said in one line, and
// the game is played live.
std::optional<std::string> RecordingSession::OpenReplay(const std::string& path, std::string& note)
{
    const bool linkGiven = readLink_ && recording::NamesLink(path);
    std::string bytes = linkGiven ? path : std::string();
    if (!linkGiven)
        if (auto error = ReadReplayFile(path, bytes))
            return error;
    const bool linked = readLink_ && recording::IsLinkText(bytes);
    // What a message names: the file, if any (a link given whole is not repeated).
    const auto about = [&](std::string_view message) {
        return linkGiven ? std::string(message) : recording::InFile(path, message);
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
            return recording::InFile(path, e.what());
        }
    }
    auto in = std::make_unique<recording::MemorySource>(std::move(bytes));
    const recording::RecordingScan scan = recording::ScanRecording(*in);
    if (!scan.error.empty() && !scan.playable)
        return about(scan.error);
    if (!scan.error.empty())
        note = about(scan.error) + "; the game goes on live from there";
    in->Rewind();
    replayer_ = std::make_unique<Replayer>(std::move(in), linkGiven ? std::string() : path);
    return std::nullopt;
}

std::optional<std::string> RecordingSession::ReadReplayFile(const std::string& path, std::string& bytes)
{
    recording::File file;
    if (auto error = recording::OpenToRead(path, file))
        return error;
    if (!ReadAtMost(file, MaxReplayBytes, bytes))
        return "more than " + std::to_string(MaxReplayBytes >> 20) + " MiB of recording in " + recording::Quoted(path);
    return std::nullopt;
}

std::optional<std::string> RecordingSession::PlayLive(const std::string& why, std::string& note)
{
    note = why + "; the game starts live instead";
    return std::nullopt;
}

EventTap* RecordingSession::Tap()
{
    if (recorder_)
        return recorder_.get();
    if (seedOnly_)
        return seedOnly_.get();
    return replayer_.get();
}

void RecordingSession::Started(FormCore& form, ReplayTimer& timer)
{
    if (replayer_)
        replayer_->Start(form, timer);
}

void RecordingSession::Finished(const Playfield& pf)
{
    if (recorder_)
        recorder_->Finish(pf);
}

}  // namespace tamblo::window
