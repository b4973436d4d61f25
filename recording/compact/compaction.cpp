// SPDX-License-Identifier: MIT
#include "compact/compaction.h"

#include "format/playfield_check.h"
#include "format/replay_error.h"
#include "format/replay_check.h"

namespace tamblo::recording {
namespace {

CompactEvent CompactOf(const GameEvent& event)
{
    switch (event.kind) {
    case EventKind::FormCreate: return {CompactKind::FormCreate};
    case EventKind::Timer: return {CompactKind::Tick, 0, event.number};
    case EventKind::KeyDown: return {CompactKind::KeyDown, 0, event.number};
    case EventKind::MouseDown: return {CompactKind::MouseDown, 0, 0, event.x, event.y};
    default: return {CompactKind::MouseMove, 0, 0, event.x, event.y};
    }
}

}  // namespace

Compaction::Compaction(RecordingReader& reader, ByteSink& out)
    : reader_(reader), out_(out), writer_(out)
{
}

void Compaction::Run()
{
    for (;;) {
        switch (stepper_.Play()) {
        case ReplayStepper::Step::Handled:
        case ReplayStepper::Step::Dismissed:
            break;
        case ReplayStepper::Step::Ended:
            End(stepper_.Line());
            return;
        case ReplayStepper::Step::Diverged:
            throw ReplayError(DivergenceMessage(stepper_.Line().line, stepper_.Difference()));
        default:
            throw ReplayError(reader_.Error());
        }
        if (!out_.Good())
            throw OutputError();
    }
}

// The game starts once the first line has given the seed.
bool Compaction::Next(RecordedEvent& line)
{
    if (reader_.Next(line) != RecordingReader::Status::Event)
        throw ReplayError(reader_.Error());
    if (!game_) {
        game_.emplace(reader_.Seed(), static_cast<NoticeListener&>(*this));
        writer_.Header(reader_.Seed());
    }
    return true;
}

// Whether the clock foretold a tick, and whether no tick was due by the
// event's time, before the handler moves the clock.
void Compaction::Run(const RecordedEvent& recorded)
{
    const bool foretold = Foretold(recorded);
    const bool runFits = NothingDueBy(recorded.ms);
    const std::int64_t ms = recorded.ms;
    noticeMs_.reset();
    if (recorded.event.kind == EventKind::FormCreate)
        game_->Create(ms);
    else
        game_->Deliver(ms, recorded.event);
    if (!stepper_.Difference().empty())
        return;  // the game went another way: nothing more is written
    if (foretold && (!noticeMs_ || *noticeMs_ == ms)) {
        ++run_;
        runEndMs_ = ms;
        return;
    }
    WriteAt(ms, CompactOf(recorded.event), runFits);
    WriteMovedNotice();
}

// Whether the expansion, playing every foretold tick due by `ms` before a
// line at `ms`, would play just the ticks of the run so far.
bool Compaction::NothingDueBy(std::int64_t ms) const
{
    const auto next = game_->NextTick();
    return !next || next->ms > ms;
}

bool Compaction::Foretold(const RecordedEvent& recorded) const
{
    const auto next = game_->NextTick();
    return recorded.event.kind == EventKind::Timer && next && next->timer == recorded.event.number &&
           next->ms == recorded.ms;
}

// The message the game opens is the recording's next line.
void Compaction::Opened(std::string_view text)
{
    if (stepper_.Opening(text).empty())
        noticeMs_ = stepper_.Notice().ms;
}

void Compaction::Dismiss(const RecordedEvent& recorded)
{
    const std::int64_t ms = recorded.ms;
    const bool runFits = NothingDueBy(ms);
    noticeMs_.reset();
    game_->Dismiss(ms);
    WriteAt(ms, {CompactKind::Dismiss}, runFits);
    WriteMovedNotice();
}

void Compaction::End(const RecordedEvent& recorded)
{
    WriteAt(recorded.ms, {CompactKind::End, 0, 0, 0, 0, PlayfieldCheck(game_->Field())}, NothingDueBy(recorded.ms));
    RecordedEvent after;
    if (reader_.Next(after) != RecordingReader::Status::Finished)
        throw ReplayError(reader_.Error());
    out_.Flush();
    if (!out_.Good())
        throw OutputError();
}

// A line that stands for the run before it leaves the run unwritten, and
// its time counts from before the run; one that cannot (a tick was due by
// then that came after it, or a tick's or a message's line) follows the
// run's count, and its time counts from the run's last tick.
void Compaction::WriteAt(std::int64_t ms, CompactEvent event, bool runFits)
{
    const bool stands = StandsForTicks(event.kind);
    if (stands && runFits)
        run_ = 0;
    else if (stands || run_ > 0)
        WriteRun();
    event.delta = ms - lastMs_;
    lastMs_ = ms;
    writer_.Write(event);
}

// A message is written only when it opened later than its event.
void Compaction::WriteMovedNotice()
{
    if (noticeMs_ && *noticeMs_ != lastMs_)
        WriteAt(*noticeMs_, {CompactKind::Notice}, false);
    if (noticeMs_)
        lastMs_ = *noticeMs_;
}

void Compaction::WriteRun()
{
    writer_.Write({CompactKind::Run, 0, run_});
    if (run_ > 0)
        lastMs_ = runEndMs_;
    run_ = 0;
}

}  // namespace tamblo::recording
