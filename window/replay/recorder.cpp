// SPDX-License-Identifier: MIT
#include "replay/recorder.h"

#include <utility>

#include "core/clock_seed.h"
#include "core/steady_now.h"

namespace tamblo::window {

// The seed comes from the clock, as the game's own seeding does.
Recorder::Recorder(recording::ByteSink& out, std::optional<std::uint32_t> seed)
    : writer_(out),
      start_(SteadyNow()),
      seed_(seed.value_or(ClockSeed()))
{
    writer_.Header(seed_);
}

void Recorder::Finish(const Playfield& pf)
{
    if (following_ || std::exchange(finished_, true))
        return;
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
    start_ = SteadyNow() - std::chrono::milliseconds(ms);
    if (clock_)
        origin_ = clock_->EventMs() - ms;
}

// The recording's time goes on from where it stands.
void Recorder::KeepTimeBy(const EventClock& clock)
{
    origin_ = clock.EventMs() - Ms();
    clock_ = &clock;
}

// On the window's clock when there is one: a tick's line then carries the
// moment the game's clock gave it, which is where the compact form foretells
// it.
std::int64_t Recorder::Ms() const
{
    if (clock_)
        return clock_->EventMs() - origin_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyNow() - start_).count();
}

// A full disk or a closed pipe ends the recording, not the game.
void Recorder::CheckWritten()
{
    if (failed_ || writer_.Good())
        return;
    failed_ = true;
    if (whenWriteFails_)
        whenWriteFails_();
}

}  // namespace tamblo::window
