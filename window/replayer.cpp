// SPDX-License-Identifier: MIT
#include "replayer.h"

#include <algorithm>
#include <stdexcept>

#include "event_line.h"
#include "main.h"
#include "quoted.h"
#include "replay_check.h"
#include "state_words.h"

namespace tamblo::window {
namespace {

using recording::EventKind;
using recording::GameEvent;
using recording::Described;
using recording::RecordedEvent;

// Thrown from inside a handler's event: the window's error box shows it.
class ReplayDiverged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace

Replayer::Replayer(recording::WholeRecording recording) : recording_(std::move(recording))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { PlayNext(); });
}

void Replayer::Start(TForm1& form)
{
    form_ = &form;
    if (Exhausted())
        GoLive();
    else
        ScheduleNext();
}

// Every event on its way to a handler is the recording's next one, with the
// playfield the recording saw then.
void Replayer::Reaching(const GameEvent& event, const Playfield& pf)
{
    if (!StillReplaying())
        return;
    const RecordedEvent& recorded = recording_.events[next_];
    if (recorded.event != event) {
        RecordedEvent got;
        got.event = event;
        Diverged(recorded, "expected " + Described(recorded) + ", got " + Described(got));
    }
    if (std::string mismatch = recording::ReplayMismatch(recorded, pf); !mismatch.empty())
        Diverged(recorded, mismatch);
    if (event.kind == EventKind::FormCreate) {
        clock_.start();
        originMs_ = recorded.ms;
    }
    ++next_;
}

// The box about to open is the recording's next line; the events recorded
// while it was open play on inside it.
void Replayer::NoticeOpening(std::string_view text)
{
    if (!StillReplaying())
        return;
    const RecordedEvent& recorded = recording_.events[next_];
    if (recorded.event.kind != EventKind::Notice || recorded.text != text)
        Diverged(recorded, "expected " + Described(recorded) + ", got notice " + recording::Quoted(text));
    ++next_;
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
    const RecordedEvent& recorded = recording_.events[next_];
    switch (recorded.event.kind) {
    case EventKind::Notice:
        Stop("line " + std::to_string(recorded.line) + ": replay diverged: expected " + Described(recorded)
             + ", got no message");
        return;
    case EventKind::Dismiss:
        ++next_;
        form_->Port().DismissInnermostNotice();
        return;
    case EventKind::End:
        CheckEnd(recorded);
        return;
    default:
        form_->Deliver(recorded.event);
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
    if (Exhausted()) {
        GoLive();
        return false;
    }
    return true;
}

void Replayer::ScheduleNext()
{
    if (live_ || stopped_ || !form_)
        return;
    if (Exhausted()) {
        timer_.start(0);
        return;
    }
    const std::int64_t due = recording_.events[next_].ms - originMs_ - clock_.elapsed();
    timer_.start(static_cast<int>(std::clamp<std::int64_t>(due, 0, 24 * 3600 * 1000)));
}

void Replayer::CheckEnd(const RecordedEvent& end)
{
    char words[recording::MaxStateWordsLength];
    const std::size_t length = recording::FormatStateWords(words, form_->Field());
    const std::string difference = recording::DifferingWords(end.text, std::string_view(words, length));
    if (!difference.empty()) {
        Stop("line " + std::to_string(end.line) + ": replay diverged: " + difference);
        return;
    }
    ++next_;
    GoLive();
}

void Replayer::GoLive()
{
    live_ = true;
    timer_.stop();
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
    timer_.stop();
    if (!form_)
        return;
    form_->Port().ReleaseNotices();
    form_->ReportError(message.c_str());
}

void Replayer::Diverged(const RecordedEvent& at, const std::string& what)
{
    stopped_ = true;
    timer_.stop();
    if (form_)
        form_->Port().ReleaseNotices();
    throw ReplayDiverged("line " + std::to_string(at.line) + ": replay diverged: " + what);
}

}  // namespace tamblo::window
