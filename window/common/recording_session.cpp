// SPDX-License-Identifier: MIT
#include "recording_session.h"

#include "line_message.h"
#include "memory_source.h"
#include "quoted.h"
#include "recording_file.h"
#include "recording_reader.h"

namespace tamblo::window {
namespace {

constexpr std::size_t MaxPipedBytes = std::size_t{256} << 20;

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

// A recording is read through once now, to refuse a bad file before the
// window opens, and again as it plays. A file is simply read twice; what
// cannot be read twice (a pipe) is kept in memory meanwhile, up to a limit.
std::optional<std::string> RecordingSession::OpenReplay(const std::string& path, std::string& note)
{
    auto file = std::make_unique<recording::File>();
    if (auto error = recording::OpenToRead(path, *file))
        return error;
    std::unique_ptr<recording::ByteSource> in;
    if (file->IsPlainFile()) {
        in = std::move(file);
    } else {
        std::string bytes;
        if (!ReadAtMost(*file, MaxPipedBytes, bytes))
            return "more than " + std::to_string(MaxPipedBytes >> 20) + " MiB of recording from "
                + recording::Quoted(path) + " (the limit for what is not a plain file)";
        in = std::make_unique<recording::MemorySource>(std::move(bytes));
    }
    const recording::RecordingScan scan = recording::ScanRecording(*in);
    if (!scan.error.empty() && !scan.playable)
        return recording::InFile(path, scan.error);
    if (!scan.error.empty())
        note = recording::InFile(path, scan.error) + "; the game goes on live from there";
    if (!in->Rewind())
        return "cannot read " + recording::Quoted(path) + " a second time";
    replayer_ = std::make_unique<Replayer>(std::move(in), path);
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
