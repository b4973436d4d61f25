// SPDX-License-Identifier: MIT
#include "recording_session.h"

#include <chrono>

#include "line_message.h"
#include "link_text.h"
#include "quoted.h"
#include "recording_file.h"

namespace tamblo::window {
namespace {

// About 64 hours of play in the whole form.
constexpr std::size_t MaxReplayBytes = std::size_t{256} << 20;

// How far the reading goes before the window opens, once the first event
// is read: a recording of a few minutes is read and checked whole, and no
// more of a longer one is held than its bytes and a few minutes of events.
constexpr std::int64_t FirstSliceMs = 20;
constexpr std::int64_t FirstSliceEvents = 20000;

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
        std::string error;
        recorder_ = Recorder::Open(recordPath, error, replayer_ ? replayer_->Seed() : seed);
        if (!recorder_)
            return error;
        if (replayer_)
            replayer_->RecordTo(*recorder_);
    } else if (seed) {
        seedOnly_ = std::make_unique<SeedOnly>(*seed);
    }
    return std::nullopt;
}

// A recording is read into memory whole. A link (the argument itself, or a
// file's text) gives the compact form, which is expanded into the whole one
// as it is read. Before the window opens the reading goes as far as a short
// slice takes it, at least to the first event, so that a bad file is
// refused in one line; a long recording is read, checked and made ready to
// go to any moment behind the replay as it plays (Replayer). A bad link is a
// game someone shared, not a file of the player's: it is said in one line,
// and the game is played live.
std::optional<std::string> RecordingSession::OpenReplay(const std::string& path, std::string& note)
{
    linkGiven_ = readLink_ && recording::NamesLink(path);
    path_ = path;
    std::string bytes = linkGiven_ ? path : std::string();
    if (!linkGiven_)
        if (auto error = ReadReplayFile(path, bytes))
            return error;
    linked_ = readLink_ && recording::IsLinkText(bytes);
    if (linked_) {
        recording::LinkReading link = readLink_(bytes);
        if (!link.error.empty())
            return PlayLive(About(link.error), note);
        bytes = std::move(link.compact);
    }
    auto preparation = std::make_unique<ReplayPreparation>(std::move(bytes));
    preparation->ReadFirstEvent();
    const auto start = std::chrono::steady_clock::now();
    preparation->Advance(FirstSliceMs, [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }, FirstSliceEvents);
    // The reading found what stops it before the window opens.
    const bool early = !preparation->Error().empty();
    if (early && preparation->ExpansionFailed() && linked_)
        return PlayLive(About("in the link: " + preparation->Error()), note);
    if (early && !preparation->Playable())
        return About(preparation->Error());
    note = Note(*preparation);
    replayer_ = std::make_unique<Replayer>(std::move(preparation), linkGiven_ ? std::string() : path);
    if (!early)
        replayer_->WhenChecked([this] {
            if (const std::string late = Note(replayer_->Preparation()); !late.empty() && noted_)
                noted_(late);
        });
    return std::nullopt;
}

// What a message names: the file, if any (a link given whole is not repeated).
std::string RecordingSession::About(std::string_view message) const
{
    if (linkGiven_)
        return std::string(message);
    return replayName_.empty() ? recording::InFile(path_, message) : replayName_ + ": " + std::string(message);
}

// Where the replay stops before the recording's end, and why. Found behind
// the replay, any error only cuts the recording there, as a cut file does:
// the window has been playing what came before it.
std::string RecordingSession::Note(const ReplayPreparation& preparation) const
{
    if (preparation.Error().empty())
        return {};
    const std::string& error = preparation.Error();
    return About(linked_ && preparation.ExpansionFailed() ? "in the link: " + error : error)
        + "; the game goes on live from there";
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
