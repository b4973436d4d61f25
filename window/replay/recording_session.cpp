// SPDX-License-Identifier: MIT
#include "replay/recording_session.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "compact/compact_reader.h"
#include "core/form_core.h"
#include "bytes/line_reader.h"
#include "compact/link_text.h"
#include "bytes/quoted.h"
#include "bytes/recording_file.h"
#include "format/recording_reader.h"
#include "format/replay_error.h"
#include "bytes/plain_text.h"
#include "core/steady_now.h"

namespace tamblo::window {
namespace {

// About 64 hours of play in the whole form.
constexpr std::size_t MaxReplayBytes = ReplayPreparation::MostWholeBytes;

// How far the reading goes before anything plays, once the first event is
// read: a recording of a few minutes is read and checked whole, and no more
// of a longer one is held than its bytes and a few minutes of events.
constexpr std::int64_t FirstSliceMs = 20;
constexpr std::int64_t FirstSliceEvents = 20000;

std::string_view FirstLine(std::string_view bytes)
{
    return bytes.substr(0, bytes.find('\n'));
}

// Whether `line`, the first that is not blank, can begin what a replay
// reads: a recording or a compact one (of any version: the reader says which
// it does not know), or a link. The text is plain already (PlainTextSource:
// no byte-order mark); a line's CR is left for the reader to judge.
bool MayBegin(std::string_view line)
{
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    return recording::RecordingReader::IsHeader(line) || recording::CompactReader::IsHeader(line)
        || recording::IsLinkText(line);
}

// Reads `in` into `bytes` up to its first line that is not blank, judging it
// as its bytes arrive: false, having stopped, as soon as it cannot begin a
// recording (a whole line that is none, or a line longer than a line may be
// without a link's mark), so that a file of something else (/dev/zero, a
// picture) is refused at once, not read whole first. A line that grew too
// long is then kept as a line of its first bytes, which the reader refuses
// as the first line of no recording. True when the rest is worth reading;
// also at the end, for the reader to judge what there is.
bool ReadHead(recording::ByteSource& in, std::string& bytes)
{
    constexpr std::size_t Most = recording::LineReader::MaxLineBytes;
    std::size_t start = 0;  // where the line being read began
    for (int c = in.Get(); c != recording::ByteSource::End; c = in.Get()) {
        bytes += static_cast<char>(c);
        const std::string_view line = std::string_view(bytes).substr(start);
        if (c == '\n' && recording::TrimmedLink(line).empty()) {
            start = bytes.size();
        } else if (c == '\n') {
            return MayBegin(line);
        } else if (recording::IsLinkText(line)) {
            return true;  // a link's data may run far past a line's length
        }
        if (bytes.size() > Most) {
            bytes.resize(Most);
            bytes += '\n';
            return false;
        }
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
    if (!fileName.empty())
        bytes = recording::PlainText(std::move(bytes));
    else if (!recording::CompactReader::IsHeader(FirstLine(bytes)))
        return std::string(recording::NoGameInLink);  // as ReadLink refuses it
    return ReplayFrom(std::move(bytes), fileName.empty() ? "the link" : recording::Quoted(fileName), fileName, note);
}

// Before anything plays, the reading goes as far as a short slice takes
// it, at least to the first event, so that bad bytes are refused in one
// line; a long recording is read, checked and made ready to go to any
// moment behind the replay as it plays (Replayer). A link (the argument
// itself, or a file's text) gives the compact form, which is expanded into
// the whole one as it is read. A bad link is a game someone shared, not a
// file of the player's: it is said in one line, and the game is played
// live.
std::optional<std::string> RecordingSession::ReplayFrom(std::string bytes, const std::string& called,
                                                        const std::string& fileName, std::string& note)
{
    called_ = called;
    linked_ = readLink_ && recording::IsLinkText(bytes);
    if (linked_) {
        recording::LinkReading link = readLink_(bytes);
        if (!link.error.empty())
            return PlayLive(About(link.error), note);
        bytes = std::move(link.compact);
    }
    auto preparation = std::make_unique<ReplayPreparation>(std::move(bytes));
    preparation->ReadFirstEvent();
    const auto start = SteadyNow();
    preparation->Advance(FirstSliceMs, [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyNow() - start).count();
    }, FirstSliceEvents);
    // The reading found what stops it before anything plays.
    const bool early = !preparation->Error().empty();
    if (early && preparation->ExpansionFailed() && linked_)
        return PlayLive(About("in the link: " + preparation->Error()), note);
    if (early && !preparation->Playable())
        return About(preparation->Error());
    note = Note(*preparation);
    replayer_ = std::make_unique<Replayer>(std::move(preparation), fileName);
    if (!early)
        replayer_->WhenChecked([this] {
            if (const std::string late = Note(replayer_->Preparation()); !late.empty() && noted_)
                noted_(late);
        });
    return std::nullopt;
}

// What a message names: the recording, if it has a name (a link given
// whole is not repeated).
std::string RecordingSession::About(std::string_view message) const
{
    return called_.empty() ? std::string(message) : called_ + ": " + std::string(message);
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

// A file that cannot begin a recording is read no further: the reader then
// refuses what was read, at its first line. A pipe nobody writes to reads as
// empty at once, and is said so.
std::optional<std::string> RecordingSession::ReadReplayFile(const std::string& path, std::string& bytes)
{
    recording::File file;
    if (auto error = recording::OpenToRead(path, file))
        return error;
    replayedFile_ = file.Identity();
    recording::PlainTextSource text(file);
    if (!ReadHead(text, bytes))
        return std::nullopt;
    if (bytes.empty() && file.IsPipe())
        return "nothing to replay in " + recording::Quoted(path) + ": it is a pipe, and nobody wrote to it";
    if (!recording::ReadAtMost(text, MaxReplayBytes, bytes))
        return "more than " + std::to_string(MaxReplayBytes >> 20) + " MiB of recording in " + recording::Quoted(path);
    return std::nullopt;
}

// A write that fails mid-game ends the recording, not the game. The file is
// never one that holds something already (unless --overwrite says so), nor
// the one being replayed, and it is locked while the game records.
std::optional<std::string> RecordingSession::OpenRecording(const std::string& path, std::optional<std::uint32_t> seed)
{
    auto file = std::make_unique<recording::File>();
    const recording::RecordingTarget target{replaceExisting_, "--overwrite replaces it", replayedFile_};
    if (auto reason = recording::OpenToRecord(path, *file, target))
        return reason;
    auto recorder = std::make_unique<Recorder>(*file, seed);
    if (!recorder->Writer().Good())
        return "cannot write " + recording::Quoted(path) + ": " + file->WriteFailure();
    recorder->WhenWriteFails([this, path] { TellWriteFailure(path); });
    recordFile_ = std::move(file);
    recorder_ = std::move(recorder);
    return std::nullopt;
}

// The reason is the failing call's own, kept by the file as it failed. A
// player who started the game from a menu sees no standard error: the
// window says it too, once.
void RecordingSession::TellWriteFailure(const std::string& path)
{
    writeFailure_ = "writing " + recording::Quoted(path) + " failed: " + recordFile_->WriteFailure()
                  + "; the game goes on unrecorded";
    std::fputs(("tamblo: " + writeFailure_ + "\n").c_str(), stderr);
    if (form_)
        form_->ReportError(std::exchange(writeFailure_, {}));
}

std::optional<std::string> RecordingSession::PlayLive(const std::string& why, std::string& note)
{
    linkRefusal_ = why;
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

// A recording that failed before the window was there is told now.
void RecordingSession::Started(FormCore& form, ReplayTimer& timer)
{
    form_ = &form;
    if (!writeFailure_.empty())
        form.ReportError(std::exchange(writeFailure_, {}));
    if (replayer_)
        replayer_->Start(form, timer);
}

void RecordingSession::Ending()
{
    if (replayer_)
        replayer_->Stop();
}

// The window is going: a last line that fails is said on standard error only.
void RecordingSession::Finished(const Playfield& pf)
{
    form_ = nullptr;
    if (recorder_)
        recorder_->Finish(pf);
}

}  // namespace tamblo::window
