// SPDX-License-Identifier: MIT
#include "compaction.h"

#include "playfield_check.h"
#include "replay_error.h"
#include "replay_check.h"

namespace tamblo::recording {
namespace {


// Replays a recording and writes its compact lines on the way. Run reads an event, and Handle,
// Dismiss or End checks it against the game, moves the game on and writes what is needed; foretold
// ticks are only counted in run_ until another line has to be written. A message opened by the
// game comes back through Opened, which reads the recording's next line while the handler is still
// running. lastMs_ is the time the next delta counts from.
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
        const RecordedEvent& recorded = Read();
        switch (recorded.event.kind) {
        // Opened takes a message's line during the handler, so a Notice read here belongs to no
        // message the game opened. Diverged throws, so nothing falls through.
        case EventKind::Notice: Diverged(UnopenedNotice(recorded));
        case EventKind::Dismiss: Dismiss(recorded); break;
        case EventKind::End: End(recorded); return;
        default: Handle(recorded); break;
        }
        if (!out_.Good())
            throw OutputError();
    }
}

// The reference is to event_, which the next Read overwrites.
const RecordedEvent& Compaction::Read()
{
    if (reader_.Next(event_) != RecordingReader::Status::Event)
        throw ReplayError(reader_.Error());
    return event_;
}

// The check comes before the handler, as in every replay; whether the clock
// foretold a tick, before the handler moves the clock.
void Compaction::Handle(const RecordedEvent& recorded)
{
    if (!game_) {
        // Put off until an event has been read, so a recording that fails before that writes
        // nothing.
        game_.emplace(reader_.Seed(), *this);
        writer_.Header(reader_.Seed());
    }
    if (std::string mismatch = ReplayMismatch(recorded, game_->Field()); !mismatch.empty())
        Diverged(mismatch);
    const bool foretold = Foretold(recorded);
    // The time and the line are copied now, since Opened may read the next line into event_, to
    // which recorded refers.
    const std::int64_t ms = recorded.ms;
    const CompactEvent line = CompactOf(recorded.event);
    noticeMs_.reset();
    if (recorded.event.kind == EventKind::FormCreate)
        game_->Create(ms);
    else
        game_->Deliver(ms, recorded.event);
    // A foretold tick joins the run unless its message opened at another time. lastMs_ moves on
    // all the same: foretold ticks at 50 and 100 and a key at 130 give "r 2", then a key line with
    // delta 30.
    if (foretold && (!noticeMs_ || *noticeMs_ == ms)) {
        ++run_;
        lastMs_ = ms;
        return;
    }
    WriteAt(ms, line);
    WriteMovedNotice();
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
    const RecordedEvent& opened = Read();
    if (std::string mismatch = NoticeMismatch(opened, text); !mismatch.empty())
        Diverged(mismatch);
    noticeMs_ = opened.ms;
}

void Compaction::Dismiss(const RecordedEvent& recorded)
{
    if (game_->Field().OpenNotices.Open() == 0)
        Diverged("'dismiss' with no message open");
    const std::int64_t ms = recorded.ms;
    // Cleared before the call, since closing one message may open another; an old time left here
    // would be written again.
    noticeMs_.reset();
    game_->Dismiss(ms);
    WriteAt(ms, {CompactKind::Dismiss});
    WriteMovedNotice();
}

void Compaction::End(const RecordedEvent& recorded)
{
    if (std::string difference = EndMismatch(recorded, game_->Field()); !difference.empty())
        Diverged(difference);
    WriteAt(recorded.ms, {CompactKind::End, 0, 0, 0, 0, PlayfieldCheck(game_->Field())});
    // One more read makes sure that nothing follows the end. The End line is already written by
    // then, so the output counts only once Run has returned.
    if (reader_.Next(event_) != RecordingReader::Status::Finished)
        throw ReplayError(reader_.Error());
    out_.Flush();
    if (!out_.Good())
        throw OutputError();
}

void Compaction::WriteAt(std::int64_t ms, CompactEvent event)
{
    // The counted ticks came before this event, so their line goes first; lastMs_ already stands
    // at the last of them.
    FlushRun();
    event.delta = ms - lastMs_;
    lastMs_ = ms;
    writer_.Write(event);
}

// A message is written only when it opened later than its event.
void Compaction::WriteMovedNotice()
{
    // lastMs_ is still the event's own time here, so a message that opened 20 ms after it gives
    // "20 n".
    if (noticeMs_ && *noticeMs_ != lastMs_)
        WriteAt(*noticeMs_, {CompactKind::Notice});
    if (noticeMs_)
        lastMs_ = *noticeMs_;
}

void Compaction::FlushRun()
{
    if (run_ > 0)
        writer_.Write({CompactKind::Run, 0, run_});
    run_ = 0;
}

void Compaction::Diverged(const std::string& what) const
{
    throw ReplayError(DivergenceMessage(reader_.Line(), what));
}

}  // namespace tamblo::recording
