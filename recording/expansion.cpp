// SPDX-License-Identifier: MIT
#include "expansion.h"

#include "event_line.h"
#include "line_message.h"
#include "memory_source.h"
#include "playfield_check.h"
#include "replay_error.h"
#include "replay_check.h"
#include "string_sink.h"

namespace tamblo::recording {
namespace {


// Replays a compact recording through the rules and writes the whole form as it goes. Run takes a
// line at a time and Step acts on it; FormCreate's line makes the game that the later steps use. A
// handler's line is written before the handler runs, so its check describes the playfield the
// handler finds. Messages opened meanwhile come back through Opened, which may leave a line in
// ahead_ for the next Take. Deltas count from lastMs_, which therefore moves with events, messages
// and dismissals.
GameEvent EventOf(const CompactEvent& line)
{
    switch (line.kind) {
    case CompactKind::Tick: return {EventKind::Timer, static_cast<std::int32_t>(line.number)};
    case CompactKind::KeyDown: return {EventKind::KeyDown, static_cast<std::int32_t>(line.number)};
    case CompactKind::MouseDown: return {EventKind::MouseDown, 0, line.x, line.y};
    default: return {EventKind::MouseMove, 0, line.x, line.y};
    }
}

}  // namespace

Expansion::Expansion(CompactReader& reader, ByteSink& out)
    : reader_(reader), out_(out), writer_(out)
{
}

void Expansion::Run()
{
    while (Step(Take())) {
        if (!out_.Good())
            throw OutputError();
    }
    CompactEvent after;
    // One more read after the 'end' line must report Finished; otherwise the reader's reason is
    // thrown.
    if (reader_.Next(after) != CompactReader::Status::Finished)
        throw ReplayError(reader_.Error());
    out_.Flush();
    if (!out_.Good())
        throw OutputError();
}

Expansion::Line Expansion::Take()
{
    if (ahead_) {
        const Line line = *ahead_;
        ahead_.reset();
        return line;
    }
    Line line;
    if (reader_.Next(line.event) != CompactReader::Status::Event)
        throw ReplayError(reader_.Error());
    line.number = reader_.Line();
    return line;
}

bool Expansion::Step(const Line& line)
{
    line_ = line.number;
    const CompactEvent& event = line.event;
    switch (event.kind) {
    case CompactKind::FormCreate:
        game_.emplace(reader_.Seed(), *this);
        writer_.Header(reader_.Seed());
        // Set before Create runs, because a message opened inside FormCreate is timed from
        // lastMs_.
        lastMs_ = After(event.delta);
        writer_.Handler(lastMs_, {EventKind::FormCreate}, game_->Field());
        game_->Create(lastMs_);
        return true;
    case CompactKind::Run: RunForetold(event.number); return true;
    // Opened consumes the notice lines that belong to a message, so one that gets this far has
    // none.
    case CompactKind::Notice: Diverged("a message's time ('n') where no message opened");
    case CompactKind::Dismiss: Dismiss(After(event.delta)); return true;
    case CompactKind::End: End(After(event.delta), event); return false;
    default: Handle(After(event.delta), EventOf(event)); return true;
    }
}

// A tick is checked as every replay checks it: its timer must be on.
void Expansion::Handle(std::int64_t ms, const GameEvent& event)
{
    RecordedEvent recorded;
    recorded.ms = ms;
    recorded.event = event;
    recorded.check = PlayfieldCheck(game_->Field());
    if (std::string mismatch = ReplayMismatch(recorded, game_->Field()); !mismatch.empty())
        Diverged(mismatch);
    lastMs_ = ms;
    writer_.Handler(ms, event, game_->Field());
    game_->Deliver(ms, event);
}

void Expansion::RunForetold(std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        const auto next = game_->NextTick();
        if (!next)
            Diverged("a foretold tick with no timer on");
        // If a timer is due at 1000 ms but the last event came at 1010, its tick cannot be
        // foretold any more and would run time backwards.
        if (next->ms < lastMs_ || next->ms > MaxMs)
            Diverged("a foretold tick at " + std::to_string(next->ms) + " ms, out of order");
        // Keeps Opened from reading ahead: the next line follows the whole run, not this tick, so
        // a message opened here takes the tick's own time.
        foretold_ = true;
        Handle(next->ms, {EventKind::Timer, next->timer});
        foretold_ = false;
        // Run checks the sink only between lines, and one line may stand for many ticks.
        if (!out_.Good())
            throw OutputError();
    }
}

// A message opens when its event does, unless the next line says when.
void Expansion::Opened(std::string_view text)
{
    if (!foretold_) {
        ahead_ = Take();
        if (ahead_->event.kind == CompactKind::Notice) {
            // Moved on before After is called, so that a time past the limit is reported at the
            // notice's line.
            line_ = ahead_->number;
            lastMs_ = After(ahead_->event.delta);
            ahead_.reset();
        }
    }
    writer_.Notice(lastMs_, text);
}

void Expansion::Dismiss(std::int64_t ms)
{
    if (game_->Field().OpenNotices.Open() == 0)
        Diverged("'dismiss' with no message open");
    // The rest of the handler runs inside Dismiss and may open another message, which needs this
    // time.
    lastMs_ = ms;
    writer_.Dismiss(ms);
    game_->Dismiss(ms);
}

void Expansion::End(std::int64_t ms, const CompactEvent& end)
{
    const std::uint64_t check = PlayfieldCheck(game_->Field());
    if (check != end.check)
        Diverged("expected end check " + CheckText(end.check) + ", got " + CheckText(check));
    writer_.End(ms, game_->Field());
}

std::int64_t Expansion::After(std::int64_t delta) const
{
    // Written as a subtraction so that a huge delta cannot overflow; lastMs_ never exceeds MaxMs.
    if (delta > MaxMs - lastMs_)
        throw ReplayError(AtLine(line_, "the time passes " + std::to_string(MaxMs) + " ms"));
    return lastMs_ + delta;
}

void Expansion::Diverged(const std::string& what) const
{
    throw ReplayError(DivergenceMessage(line_, what));
}

std::string ExpandedText(std::string_view compact)
{
    MemorySource in{std::string(compact)};
    CompactReader reader(in);
    StringSink whole;
    Expansion(reader, whole).Run();
    return whole.Text();
}

}  // namespace tamblo::recording
