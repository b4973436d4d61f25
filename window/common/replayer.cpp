// SPDX-License-Identifier: MIT
#include "replayer.h"

#include <algorithm>
#include <stdexcept>

#include "event_line.h"
#include "form_core.h"
#include "quoted.h"
#include "replay_check.h"

namespace tamblo::window {
namespace {

using recording::Described;
using recording::EventKind;
using recording::GameEvent;
using recording::RecordedEvent;

// Thrown from inside a handler's event: the window's error box shows it.
class ReplayDiverged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest a replay waits for its next event: a longer gap plays early,
// and the playfield checks still hold.
constexpr std::int64_t LongestWaitMs = 24 * 3600 * 1000;

}  // namespace

Replayer::Replayer(std::unique_ptr<recording::ByteSource> in) : in_(std::move(in)), reader_(*in_) {}

std::optional<std::uint32_t> Replayer::Seed()
{
    Peek();  // the seed comes before the first event
    return reader_.Seed();
}

void Replayer::Start(FormCore& form, ReplayTimer& timer)
{
    form_ = &form;
    timer_ = &timer;
    startedAtMs_ = timer.NowMs();  // the window has only just run FormCreate
    if (!Peek())
        GoLive();
    else
        ScheduleNext();
}

// The line after the last one played, read when first needed; nullptr once
// the recording has nothing more to play. A line the reader refuses is where
// the recording stops: the first reading found the same, and the game goes on
// live from there.
const RecordedEvent* Replayer::Peek()
{
    if (exhausted_)
        return nullptr;
    if (!nextRead_) {
        if (reader_.Next(next_) != recording::RecordingReader::Status::Event) {
            exhausted_ = true;
            return nullptr;
        }
        nextRead_ = true;
    }
    return &next_;
}

// Every event on its way to a handler is the recording's next one, with the
// playfield the recording saw then.
void Replayer::Reaching(const GameEvent& event, const Playfield& pf)
{
    if (!StillReplaying())
        return;
    const RecordedEvent& recorded = next_;
    if (recorded.event != event) {
        RecordedEvent got;
        got.event = event;
        Diverged("expected " + Described(recorded) + ", got " + Described(got));
    }
    if (std::string mismatch = recording::ReplayMismatch(recorded, pf); !mismatch.empty())
        Diverged(mismatch);
    if (event.kind == EventKind::FormCreate)
        originMs_ = recorded.ms;
    nextRead_ = false;
}

// The box about to open is the recording's next line; the events recorded
// while it was open play on inside it.
void Replayer::NoticeOpening(std::string_view text)
{
    if (!StillReplaying())
        return;
    const RecordedEvent& recorded = next_;
    if (recorded.event.kind != EventKind::Notice || recorded.text != text)
        Diverged("expected " + Described(recorded) + ", got notice " + recording::Quoted(text));
    nextRead_ = false;
    ScheduleNext();
}

// Only now, with the box gone, may the next event come: the handler that
// opened the box finishes first, as it did when the game was recorded.
void Replayer::NoticeClosed()
{
    ScheduleNext();
}

void Replayer::PlayNext()
{
    if (!StillReplaying())
        return;
    const RecordedEvent& recorded = next_;
    switch (recorded.event.kind) {
    case EventKind::Notice:
        Stop(recording::Diverged(recorded.line, "expected " + Described(recorded) + ", got no message"));
        return;
    case EventKind::Dismiss:
        nextRead_ = false;
        form_->Port().DismissInnermostNotice();
        return;
    case EventKind::End:
        CheckEnd(recorded);
        return;
    default:
        form_->Deliver(GameEvent(recorded.event));  // a copy: the next line is read meanwhile
        ScheduleNext();
        return;
    }
}

// False once the game has gone live or the replay has stopped; running out of
// recorded events is where the game goes live.
bool Replayer::StillReplaying()
{
    if (live_ || stopped_)
        return false;
    if (!Peek()) {
        GoLive();
        return false;
    }
    return true;
}

void Replayer::ScheduleNext()
{
    if (live_ || stopped_ || !form_)
        return;
    const RecordedEvent* next = Peek();
    if (!next) {
        timer_->CallBackIn(0);
        return;
    }
    const std::int64_t elapsed = timer_->NowMs() - startedAtMs_;
    timer_->CallBackIn(std::clamp<std::int64_t>(next->ms - originMs_ - elapsed, 0, LongestWaitMs));
}

void Replayer::CheckEnd(const RecordedEvent& end)
{
    if (const std::string difference = recording::EndMismatch(end, form_->Field()); !difference.empty()) {
        Stop(recording::Diverged(end.line, difference));
        return;
    }
    nextRead_ = false;
    exhausted_ = true;
    GoLive();
}

void Replayer::GoLive()
{
    live_ = true;
    if (timer_)
        timer_->CancelCallBack();
    if (!form_)
        return;  // the recording ended with FormCreate: Start() hands over
    form_->Port().ReleaseNotices();
    if (whenLive_)
        whenLive_();
    form_->ResumeTimers();
}

// The game stays where it is: no timers, no input. Open boxes go back to the
// player, who can close them and the window.
void Replayer::Stop(const std::string& message)
{
    stopped_ = true;
    if (timer_)
        timer_->CancelCallBack();
    if (!form_)
        return;
    form_->Port().ReleaseNotices();
    form_->ReportError(message);
}

void Replayer::Diverged(const std::string& what)
{
    stopped_ = true;
    if (timer_)
        timer_->CancelCallBack();
    if (form_)
        form_->Port().ReleaseNotices();
    throw ReplayDiverged(recording::Diverged(next_.line, what));
}

}  // namespace tamblo::window
