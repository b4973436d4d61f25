// SPDX-License-Identifier: MIT
#include "web/saving_recorder.h"

#include <utility>

#include "replay/quiet_replay.h"
#include "format/recording_writer.h"
#include "core/steady_now.h"

namespace tamblo::window::web {
namespace {

// The last of the first `played` events that reached a handler with no
// message open; -1 for none.
std::int64_t LastCleanEvent(const Timeline& timeline, std::int64_t played)
{
    std::int64_t clean = -1;
    int open = 0;
    for (std::int64_t i = 0; i < played; ++i) {
        switch (timeline.KindAt(i)) {
        case recording::EventKind::Notice: ++open; break;
        case recording::EventKind::Dismiss: --open; break;
        case recording::EventKind::End: break;
        default:
            if (open == 0)
                clean = i;
            break;
        }
    }
    return clean;
}

// The playfield as the replay's event `index` found it.
Playfield GameBefore(const Timeline& timeline, const ReplayCopies& copies, std::int64_t index)
{
    QuietReplay quiet(timeline, copies.Before(index));
    quiet.PlayTo(index);
    return quiet.State().game.pf;
}

}  // namespace

SavingRecorder::SavingRecorder(std::optional<std::uint32_t> seed, std::size_t maxBytes)
    : start_(SteadyNow()), recorder_(recorded_, seed), maxBytes_(maxBytes)
{
}

void SavingRecorder::FollowReplay()
{
    following_ = true;
    recorder_.FollowReplay();
}

// The replay's lines go in as the recorder writes them, and the last event
// that reached the game with no message open among them is where a copy
// ends while the messages the player took over are open.
void SavingRecorder::TakeOver(const Timeline& timeline, const ReplayCopies& copies, std::int64_t played,
                              std::int64_t ms)
{
    if (!std::exchange(following_, false))
        return;
    const std::int64_t clean = LastCleanEvent(timeline, played);
    recording::RecordedEvent line;
    for (std::int64_t i = 0; i < played; ++i) {
        timeline.Read(i, line);
        if (i == clean) {
            clean_.bytes = recorder_.Writer().Offset();
            clean_.pf = GameBefore(timeline, copies, i);
            clean_.ms = line.ms;
        }
        recorder_.WriteAgain(line);
    }
    recorder_.GoOnFrom(ms);
    start_ = SteadyNow() - std::chrono::milliseconds(ms);
    if (clock_)
        origin_ = clock_->EventMs() - ms;
}

// The copy's time goes on from where it stands, on the recorder's clock.
void SavingRecorder::KeepTimeBy(const EventClock& clock)
{
    recorder_.KeepTimeBy(clock);
    origin_ = clock.EventMs() - Ms();
    clock_ = &clock;
}

void SavingRecorder::Reaching(const recording::GameEvent& event, const Playfield& pf)
{
    if (full_ || following_)
        return;
    const recording::RecordingWriter& writer = recorder_.Writer();
    if (writer.OpenNotices() == 0) {
        clean_.bytes = writer.Offset();
        clean_.pf = pf;
        clean_.ms = Ms();
    }
    if (Room())
        recorder_.Reaching(event, pf);
}

void SavingRecorder::NoticeOpening(std::string_view text)
{
    if (!full_ && !following_ && Room())
        recorder_.NoticeOpening(text);
}

void SavingRecorder::NoticeClosed()
{
    if (!full_ && !following_ && Room())
        recorder_.NoticeClosed();
}

// Whether the next line may be written; once it may not, nothing more is.
bool SavingRecorder::Room()
{
    if (recorder_.Writer().Offset() < maxBytes_)
        return true;
    full_ = true;
    if (whenFull_)
        whenFull_();
    return false;
}

bool SavingRecorder::CopyNow(const Playfield& pf, Copy& copy, std::string& error) const
{
    if (following_) {
        error = "the replay has the game: saving starts once you take it over";
        return false;
    }
    const recording::RecordingWriter& writer = recorder_.Writer();
    const bool cut = full_ || writer.OpenNotices() > 0;
    copy.recorded = std::string_view(recorded_.Text()).substr(0, cut ? clean_.bytes : writer.Offset());
    recording::StringSink end;
    recording::RecordingWriter(end).End(cut ? clean_.ms : Ms(), cut ? clean_.pf : pf);
    copy.end = end.Text();
    return true;
}

std::int64_t SavingRecorder::Ms() const
{
    if (clock_)
        return clock_->EventMs() - origin_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyNow() - start_).count();
}

}  // namespace tamblo::window::web
