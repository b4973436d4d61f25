// SPDX-License-Identifier: MIT
#include "recorder.h"

#include <cstdio>
#include <utility>

#include "clock_seed.h"
#include "quoted.h"

namespace tamblo::window {

// Writes a game to a file as it is played, each event stamped with the milliseconds since start_.
// The constructor already writes the header, so this asks the writer at once and refuses a file
// that cannot take it. While following_ is set, the calls for live events write nothing and lines
// come through WriteAgain instead; GoOnFrom ends that and sets the clock. CheckWritten follows
// each later write and reports the first failure.
std::unique_ptr<Recorder> Recorder::Open(const std::string& path, std::string& error,
                                         std::optional<std::uint32_t> seed, const recording::RecordingTarget& target)
{
    auto file = std::make_unique<recording::File>();
    if (auto reason = recording::OpenToRecord(path, *file, target)) {
        error = *reason;
        return nullptr;
    }
    std::unique_ptr<Recorder> recorder(new Recorder(path, std::move(file), seed));
    if (!recorder->writer_.Good()) {
        error = "cannot write " + recording::Quoted(path) + ": " + recorder->file_->WriteFailure();
        return nullptr;
    }
    return recorder;
}

// The seed comes from the clock, as the game's own seeding does.
Recorder::Recorder(const std::string& path, std::unique_ptr<recording::File> file, std::optional<std::uint32_t> seed)
    : path_(path),
      file_(std::move(file)),
      writer_(*file_),
      start_(std::chrono::steady_clock::now()),
      seed_(seed.value_or(ClockSeed()))
{
    writer_.Header(seed_);
}

// following_ is tested first, so a call made while following writes no end line and leaves
// finished_ false. Otherwise the exchange lets only the first call through.
void Recorder::Finish(const Playfield& pf)
{
    if (following_ || std::exchange(finished_, true))
        return;
    tellFailure_ = nullptr;  // the window is going: a last line that fails is said on standard error
    writer_.End(Ms(), pf);
    CheckWritten();
}

void Recorder::Reaching(const recording::GameEvent& event, const Playfield& pf)
{
    if (finished_ || following_)
        return;
    writer_.Handler(Ms(), event, pf);
    CheckWritten();
}

void Recorder::NoticeOpening(std::string_view text)
{
    if (finished_ || following_)
        return;
    writer_.Notice(Ms(), text);
    CheckWritten();
}

void Recorder::NoticeClosed()
{
    if (finished_ || following_)
        return;
    writer_.Dismiss(Ms());
    CheckWritten();
}

// GoOnFrom must come last: it clears following_, without which WriteAgain would drop every line.
void Recorder::TakeOver(const Timeline& timeline, const ReplayCopies&, std::int64_t played, std::int64_t ms)
{
    if (!following_)
        return;
    recording::RecordedEvent line;
    for (std::int64_t i = 0; i < played; ++i)
        WriteAgain(timeline.Read(i, line));
    GoOnFrom(ms);
}

void Recorder::WriteAgain(const recording::RecordedEvent& line)
{
    if (!following_ || finished_)
        return;
    writer_.Again(line);
    CheckWritten();
}

void Recorder::GoOnFrom(std::int64_t ms)
{
    if (!std::exchange(following_, false))
        return;
    // Moves the start back so that times carry on from the replay: with ms at 5000, the next Ms()
    // gives about 5000, not 0.
    start_ = std::chrono::steady_clock::now() - std::chrono::milliseconds(ms);
}

std::int64_t Recorder::Ms() const
{
    // The steady clock keeps the times from running backwards when the system's time is changed;
    // part milliseconds are cut off.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

// A full disk or a closed pipe ends the recording, not the game. The reason
// is the failing call's own, kept by the file as it failed.
void Recorder::CheckWritten()
{
    // failed_ stays set, so the failure is told once although this runs after every line.
    if (failed_ || writer_.Good())
        return;
    failed_ = true;
    failure_ = "writing " + recording::Quoted(path_) + " failed: " + file_->WriteFailure()
             + "; the game goes on unrecorded";
    std::fprintf(stderr, "tamblo: %s\n", failure_.c_str());
    if (tellFailure_)
        tellFailure_(failure_);
}

void Recorder::TellFailureTo(std::function<void(std::string_view)> tell)
{
    tellFailure_ = std::move(tell);
    // The failure may have come before anyone listened; the kept text is then passed on at once.
    if (failed_ && tellFailure_)
        tellFailure_(failure_);
}

}  // namespace tamblo::window
