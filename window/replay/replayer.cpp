// SPDX-License-Identifier: MIT
#include "replay/replayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <utility>

#include "format/event_line.h"
#include "core/form_core.h"
#include "format/line_message.h"
#include "replay/quiet_replay.h"
#include "replay/replay_follower.h"
#include "format/replay_check.h"

namespace tamblo::window {
namespace {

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

// The most events one call back plays: a platform that calls back late, at
// 8×, catches up over a few call backs instead of stalling in one.
constexpr int MostEventsAtOnce = 2000;

// While the recording is being checked, each call back gives it a slice of
// this long, and the next comes this soon after, so that the port draws and
// takes the player's input in between.
constexpr std::int64_t PreparationSliceMs = 20;
constexpr std::int64_t BetweenSlicesMs = 1;

// The whole recording made ready at once: nothing tells the time.
std::unique_ptr<ReplayPreparation> PreparedWhole(recording::ByteSource& in)
{
    std::string bytes;
    recording::ReadAtMost(in, SIZE_MAX, bytes);
    auto preparation = std::make_unique<ReplayPreparation>(std::move(bytes));
    preparation->Advance(std::numeric_limits<std::int64_t>::max(), [] { return std::int64_t{0}; });
    return preparation;
}

const ReplaySpeed& SpeedAt(int speed)
{
    return ReplaySpeeds[static_cast<std::size_t>(speed)];
}

}  // namespace

Replayer::Replayer(std::unique_ptr<recording::ByteSource> in, std::string name)
    : Replayer(PreparedWhole(*in), std::move(name))
{
}

Replayer::Replayer(std::unique_ptr<ReplayPreparation> preparation, std::string name)
    : name_(std::move(name)), preparation_(std::move(preparation)), timeline_(preparation_->Events()),
      copies_(preparation_->Copies())
{
}

void Replayer::Start(FormCore& form, ReplayTimer& timer)
{
    form_ = &form;
    timer_ = &timer;
    Anchor(0);  // the window has only just run FormCreate
    if (state_ != State::Replaying)
        return;  // FormCreate already went another way
    if (!More() && preparation_->Done()) {
        Enter(State::Live);
        return;
    }
    ShowPosition();
    ScheduleNext();
}

// The stepper has checked each event it plays. Only the replay hands events
// to the game while it plays, but for FormCreate, which the window runs as
// it starts (the recording's first line, as the reader holds every
// recording to): the stepper checks it as it checks every line, and the
// window runs it. A recording without events has none, and Start() then
// hands the game over.
void Replayer::Reaching(const GameEvent& event, const Playfield& pf)
{
    if (recorder_ && !Playing())
        recorder_->Reaching(event, pf);
    if (stepping_ || !Playing() || played_ >= timeline_.Size())
        return;
    if (event.kind != EventKind::FormCreate)
        FailByThrowing(timeline_.Read(played_, event_), "an event the recording does not have");
    starting_ = &pf;  // before Start(): the window is not known yet
    windowRuns_ = true;
    PlayOne();
    windowRuns_ = false;
}

// The box about to open is the recording's next line, as the stepper
// decides; the events recorded while it was open play on under it. A
// recording that stops just before the box leaves it to the player, at the
// next call back.
void Replayer::NoticeOpening(std::string_view text)
{
    if (recorder_ && !Playing())
        recorder_->NoticeOpening(text);
    if (!stepping_)
        return;
    if (const std::string& mismatch = stepper_.Opening(text); !mismatch.empty())
        FailByThrowing(stepper_.Notice(), mismatch);
    played_ = next_;
}

void Replayer::NoticeClosed()
{
    if (recorder_ && !Playing())
        recorder_->NoticeClosed();
}

void Replayer::RecordTo(ReplayFollower& recorder)
{
    recorder_ = &recorder;
    recorder.FollowReplay();
    if (clock_)
        recorder.KeepTimeBy(*clock_);
}

void Replayer::KeepTimeBy(const EventClock& clock)
{
    clock_ = &clock;
    if (recorder_)
        recorder_->KeepTimeBy(clock);
}

void Replayer::Stop()
{
    if (Playing())
        Enter(State::Failed);
}

// Esc or the close control of a box the replay holds: the player has the
// game from here, as at the end of the recording.
void Replayer::PlayerTakesOver()
{
    if (Playing())
        Enter(State::Live);
}

// A slice of the recording's checking, then every event due by the
// replay's clock (or the moment waited for), then a call back for the next.
void Replayer::PlayNext()
{
    if (!Playing())
        return;
    Prepare();
    if (waitingFor_ && Checked(*waitingFor_)) {
        SeekTo(*waitingFor_);
        return;
    }
    const std::int64_t position = Position();
    for (int n = 0; n < MostEventsAtOnce && Playing() && More() && !waitingFor_ && timeline_.OffsetAt(played_) <= position; ++n)
        PlayOne();
    if (Playing() && !More() && preparation_->Done()) {
        Enter(State::Live);  // the recording stops here, without its end
        return;
    }
    ShowPosition();
    ScheduleNext();
}

// The preparation's slice is timed on the replay's clock: the platform's.
void Replayer::Prepare()
{
    if (preparation_->Done())
        return;
    const std::int64_t until = Now() + PreparationSliceMs;
    if (preparation_->Advance(until, [this] { return Now(); }) && whenChecked_)
        whenChecked_();
}

// Every event up to `position` has been checked, and one after it read: the
// game there is known, and so is the count of events that make it.
bool Replayer::Checked(std::int64_t position) const
{
    if (preparation_->Done())
        return true;
    const std::int64_t reach = copies_.Reach();
    return reach < timeline_.Size() && timeline_.OffsetAt(reach) > position;
}

// The recording's next line, played by the stepper into the window. A
// difference found inside the window's handler has already failed the
// replay (FailByThrowing); any other is shown now.
void Replayer::PlayOne()
{
    stepping_ = true;
    const recording::ReplayStepper::Step step = stepper_.Play();
    stepping_ = false;
    switch (step) {
    case recording::ReplayStepper::Step::Diverged:
        if (std::exchange(windowRuns_, false))
            FailByThrowing(stepper_.Line(), stepper_.Difference());
        if (Playing())
            FailWithErrorBox(stepper_.Line(), stepper_.Difference());
        return;
    case recording::ReplayStepper::Step::Ended:
        played_ = next_;
        Enter(State::Live);
        return;
    default:
        return;
    }
}

bool Replayer::Next(RecordedEvent& line)
{
    if (next_ >= timeline_.Size())
        return false;
    timeline_.Read(next_++, line);
    return true;
}

const Playfield& Replayer::Field() const
{
    return windowRuns_ ? *starting_ : form_->Field();
}

// The event is as recorded: it counts as played as its handler starts.
void Replayer::Run(const RecordedEvent& line)
{
    played_ = next_;
    if (!windowRuns_)
        form_->Deliver(line.event);
}

// A message's box closes as the player closed it when it was recorded.
void Replayer::Dismiss(const RecordedEvent& line)
{
    played_ = next_;
    if (!form_->CloseInnermostNotice())
        FailWithErrorBox(line, recording::UnopenedNotice(line));
}

// The next event at its time on the replay's clock; at once when there is
// none, so that the call back hands the game over; and soon while the
// recording is still being checked.
void Replayer::ScheduleNext()
{
    if (!Playing() || !timer_)
        return;
    std::optional<std::int64_t> wait = NextEventIn();
    if (!preparation_->Done())
        wait = std::min(wait.value_or(BetweenSlicesMs), BetweenSlicesMs);
    if (wait)
        timer_->CallBackIn(*wait);
    else
        timer_->CancelCallBack();
}

// Nothing while paused, or while the moment asked for is being checked, or
// while the events still to play are.
std::optional<std::int64_t> Replayer::NextEventIn() const
{
    if (paused_ || waitingFor_)
        return std::nullopt;
    if (!More())
        return preparation_->Done() ? std::optional<std::int64_t>(0) : std::nullopt;
    const ReplaySpeed& speed = SpeedAt(speed_);
    const std::int64_t ahead = timeline_.OffsetAt(played_) - Position();
    const std::int64_t wait = (ahead * speed.denominator + speed.numerator - 1) / speed.numerator;
    return std::clamp<std::int64_t>(wait, 0, LongestWaitMs);
}

void Replayer::Command(ReplayCommand command)
{
    if (!Playing() || !form_)
        return;
    switch (command) {
    case ReplayCommand::PlayPause: SetPaused(!paused_); break;
    case ReplayCommand::Back: paused_ ? StepBack() : SeekTo(Position() - ReplayJumpMs); break;
    case ReplayCommand::Forward: paused_ ? StepForward() : SeekTo(Position() + ReplayJumpMs); break;
    case ReplayCommand::Faster: SetSpeed(speed_ + 1); break;
    case ReplayCommand::Slower: SetSpeed(speed_ - 1); break;
    case ReplayCommand::ToStart: SeekTo(0); break;
    case ReplayCommand::ToEnd: ToEnd(); break;
    case ReplayCommand::TakeOver: PlayerTakesOver(); break;
    }
}

// The game as it stood at `ms`: every event up to it played, FormCreate
// always, and never past what plays as recorded.
void Replayer::SeekTo(std::int64_t ms)
{
    if (!Playing() || !form_)
        return;
    waitingFor_.reset();
    if (!Checked(ms)) {
        WaitFor(std::max<std::int64_t>(ms, 0));
        return;
    }
    const std::int64_t position = std::clamp<std::int64_t>(ms, 0, timeline_.LengthMs());
    MoveTo(std::max<std::int64_t>(timeline_.CountUpTo(position), 1), position);
}

void Replayer::SetSpeed(int speed)
{
    if (!Playing() || !form_)
        return;
    const std::int64_t position = Position();
    speed_ = std::clamp(speed, SlowestSpeed, FastestSpeed);
    Anchor(position);
    ShowPosition();
    ScheduleNext();
}

void Replayer::SetPaused(bool paused)
{
    const std::int64_t position = Position();
    paused_ = paused;
    Anchor(position);
    ShowPosition();
    ScheduleNext();
}

// The game stays as it is shown until the moment is checked; the port says
// so meanwhile.
void Replayer::WaitFor(std::int64_t position)
{
    waitingFor_ = position;
    Anchor(position);
    ShowPosition();
    ScheduleNext();
}

// The last moment, paused there: playing on ends the replay and gives the
// player the game. Before the whole recording is checked its end is not
// known: the replay goes there once it is.
void Replayer::ToEnd()
{
    paused_ = true;
    SeekTo(preparation_->Done() ? timeline_.LengthMs() : recording::MaxMs);
}

// One tick on: the events up to and with the next timer's tick.
void Replayer::StepForward()
{
    waitingFor_.reset();
    while (Playing() && More()) {
        const EventKind kind = timeline_.KindAt(played_);
        PlayOne();
        if (kind == EventKind::Timer)
            break;
    }
    if (!Playing())
        return;
    Anchor(timeline_.OffsetAt(played_ - 1));
    ShowPosition();
}

// One tick back: the game just after the tick before the last one played.
void Replayer::StepBack()
{
    std::int64_t tick = played_ - 1;
    for (int ticks = 0; tick > 0; --tick)
        if (timeline_.KindAt(tick) == EventKind::Timer && ++ticks == 2)
            break;
    const std::int64_t count = std::max<std::int64_t>(tick + 1, 1);
    MoveTo(count, timeline_.OffsetAt(count - 1));
}

// Puts the game after `count` events in the window: from the copy made just
// before, the rules play quietly up to it.
void Replayer::MoveTo(std::int64_t count, std::int64_t position)
{
    waitingFor_.reset();
    QuietReplay quiet(timeline_, copies_.Before(std::min(count, copies_.Reach())));
    quiet.PlayTo(std::min(count, copies_.Reach()));
    form_->Restore(quiet.State().game);
    next_ = played_ = quiet.State().played;
    Anchor(position);
    ShowPosition();
    ScheduleNext();
}

std::int64_t Replayer::Now() const
{
    return timer_ ? timer_->NowMs() : 0;
}

std::int64_t Replayer::Position() const
{
    if (paused_ || waitingFor_)
        return anchorPosition_;
    const ReplaySpeed& speed = SpeedAt(speed_);
    return anchorPosition_ + (Now() - anchorMs_) * speed.numerator / speed.denominator;
}

void Replayer::Anchor(std::int64_t position)
{
    anchorMs_ = Now();
    anchorPosition_ = position;
}

ReplayView Replayer::View() const
{
    ReplayView view;
    view.replaying = Playing();
    view.lengthMs = preparation_->LengthMs();
    view.atMs = std::clamp<std::int64_t>(Position(), 0, view.lengthMs);
    view.speed = speed_;
    view.paused = paused_;
    view.holdsBox = view.replaying && form_ && form_->OpenNotices() > 0;
    if (view.replaying && !preparation_->Done()) {
        view.checking = true;
        view.checkedPercent = preparation_->Percent();
        view.waiting = waitingFor_.has_value();
    }
    return view;
}

// The port hears of every change but the moment's smallest steps while it
// plays; paused, every step, so that a tick on or back shows.
void Replayer::ShowPosition()
{
    if (!form_)
        return;
    ReplayView view = View();
    if (!view.paused)
        view.atMs -= view.atMs % ShownStepMs;
    if (shown_ && *shown_ == view)
        return;
    shown_ = view;
    form_->ShowReplay(view);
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
    HandOverRecording();
    if (!form_)
        return;  // FormCreate, before Start(): nothing runs yet
    ShowPosition();
    form_->ReleaseBoxes();
    if (next != State::Live)
        return;
    if (whenLive_)
        whenLive_();
    form_->ResumeTimers();
}

// What the window has played, up to the moment shown (the recorder writes
// no end line of the replay's: its own comes when the game is over).
void Replayer::HandOverRecording()
{
    if (!recorder_)
        return;
    const std::int64_t origin = timeline_.OriginMs();
    recorder_->TakeOver(timeline_, copies_, played_, origin + std::clamp<std::int64_t>(Position(), 0, timeline_.LengthMs()));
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
void Replayer::FailByThrowing(const RecordedEvent& at, const std::string& what)
{
    const std::string message = Divergence(at, what);
    Enter(State::Failed);
    throw ReplayDiverged(message);
}

// The player reads when and why in the box; the line and the states that
// differ go to standard error, for whoever looks into it.
std::string Replayer::Divergence(const RecordedEvent& at, const std::string& what) const
{
    const std::string detail = DivergenceMessage(at.line, what);
    // fputs, not fprintf: the page would take in printf's formatting of
    // numbers, several kB, for this one line.
    std::fputs(("tamblo: " + (name_.empty() ? detail : recording::InFile(name_, detail)) + "\n").c_str(), stderr);
    const std::int64_t origin = timeline_.OriginMs();
    return recording::DivergenceForPlayer(at.ms - origin);
}

}  // namespace tamblo::window
