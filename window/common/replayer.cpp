// SPDX-License-Identifier: MIT
#include "replayer.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "event_line.h"
#include "form_core.h"
#include "line_message.h"
#include "replay_check.h"

namespace tamblo::window {
namespace {

using recording::Described;
using recording::DivergenceMessage;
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

Replayer::Replayer(std::unique_ptr<recording::ByteSource> in, std::string name)
    : in_(std::move(in)), name_(std::move(name)), reader_(*in_)
{
}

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
    if (state_ != State::Replaying)
        return;  // FormCreate already went another way
    if (!Peek())
        Enter(State::Live);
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
// playfield the recording saw then. Only the replay hands events to the game
// while it plays, so there is always a next line, except for FormCreate in a
// recording without events: Start() then hands the game over.
void Replayer::Reaching(const GameEvent& event, const Playfield& pf)
{
    if (!Playing())
        return;
    const RecordedEvent* recorded = Peek();
    if (!recorded)
        return;
    if (recorded->event != event) {
        RecordedEvent got;
        got.event = event;
        FailByThrowing("expected " + Described(*recorded) + ", got " + Described(got));
    }
    if (std::string mismatch = recording::ReplayMismatch(*recorded, pf); !mismatch.empty())
        FailByThrowing(mismatch);
    if (event.kind == EventKind::FormCreate)
        originMs_ = recorded->ms;
    Consume();
}

// The box about to open is the recording's next line; the events recorded
// while it was open play on under it. A recording that stops just before
// the box leaves it to the player, at the next call back.
void Replayer::NoticeOpening(std::string_view text)
{
    if (!Playing())
        return;
    if (const RecordedEvent* recorded = Peek()) {
        if (const std::string mismatch = recording::NoticeMismatch(*recorded, text); !mismatch.empty())
            FailByThrowing(mismatch);
        Consume();
    }
    ScheduleNext();
}

void Replayer::NoticeClosed()
{
    ScheduleNext();
}

// Esc or the close control of a box the replay holds: the player has the
// game from here, as at the end of the recording.
void Replayer::PlayerTakesOver()
{
    if (Playing())
        Enter(State::Live);
}

void Replayer::PlayNext()
{
    if (state_ != State::Replaying)
        return;
    const RecordedEvent* recorded = Peek();
    if (!recorded) {
        Enter(State::Live);
        return;
    }
    switch (recorded->event.kind) {
    case EventKind::Notice:
        FailWithErrorBox(*recorded, recording::UnopenedNotice(*recorded));
        return;
    case EventKind::Dismiss:
        Consume();
        if (!form_->CloseInnermostNotice())
            FailWithErrorBox(*recorded, recording::UnopenedNotice(*recorded));
        return;
    case EventKind::End:
        PlayEnd(*recorded);
        return;
    default:
        form_->Deliver(GameEvent(recorded->event));  // a copy: the next line is read meanwhile
        ScheduleNext();
        return;
    }
}

// The next line at its recorded time; at once when there is none, so that
// the call back hands the game over.
void Replayer::ScheduleNext()
{
    if (state_ != State::Replaying || !timer_)
        return;
    const RecordedEvent* next = Peek();
    if (!next) {
        timer_->CallBackIn(0);
        return;
    }
    const std::int64_t elapsed = timer_->NowMs() - startedAtMs_;
    timer_->CallBackIn(std::clamp<std::int64_t>(next->ms - originMs_ - elapsed, 0, LongestWaitMs));
}

void Replayer::PlayEnd(const RecordedEvent& end)
{
    if (const std::string difference = recording::EndMismatch(end, form_->Field()); !difference.empty()) {
        FailWithErrorBox(end, difference);
        return;
    }
    Consume();
    exhausted_ = true;
    Enter(State::Live);
}

// The one place the state changes. Leaving the replay, whichever way, is
// one teardown: no more call backs, and the boxes it held go to the player.
// Going live then also resumes the real timers.
void Replayer::Enter(State next)
{
    const bool wasPlaying = Playing();
    state_ = next;
    if (!wasPlaying || Playing())
        return;
    if (timer_)
        timer_->CancelCallBack();
    if (!form_)
        return;  // FormCreate, before Start(): nothing runs yet
    form_->ReleaseBoxes();
    if (next != State::Live)
        return;
    if (whenLive_)
        whenLive_();
    form_->ResumeTimers();
}

// The game stays where it is: no timers, no input. Open boxes go back to the
// player, who can close them and the window.
void Replayer::FailWithErrorBox(const RecordedEvent& at, const std::string& what)
{
    const std::string message = Divergence(at, what);
    Enter(State::Failed);
    form_->ReportError(message);
}

// From inside an event on its way to its handler: the exception keeps the
// handler from running, and the window's error box shows it.
void Replayer::FailByThrowing(const std::string& what)
{
    const std::string message = Divergence(next_, what);
    Enter(State::Failed);
    throw ReplayDiverged(message);
}

// The player reads when and why in the box; the line and the states that
// differ go to standard error, for whoever looks into it.
std::string Replayer::Divergence(const RecordedEvent& at, const std::string& what) const
{
    const std::string detail = DivergenceMessage(at.line, what);
    std::fprintf(stderr, "tamblo: %s\n", (name_.empty() ? detail : recording::InFile(name_, detail)).c_str());
    return recording::DivergenceForPlayer(at.ms - originMs_);
}

}  // namespace tamblo::window
