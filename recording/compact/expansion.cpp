// SPDX-License-Identifier: MIT
#include "compact/expansion.h"

#include "format/event_line.h"
#include "format/line_message.h"
#include "bytes/memory_source.h"
#include "format/playfield_check.h"
#include "format/replay_error.h"
#include "format/replay_check.h"
#include "format/state_words.h"
#include "bytes/string_sink.h"

namespace tamblo::recording {
namespace {


// Plays a compact recording through the rules and writes the whole form as it goes. Step has
// stepper_ play, and the stepper calls back here: Next makes the next line from a compact line or
// a foretold tick, Run and Dismiss write that line before they move the game, and Opened writes a
// message's line. lastMs_, the time of the last line played, is what each delta counts from, and
// line_ is the compact line that errors name. FormCreate must come first, since it builds game_,
// which the later lines read.
GameEvent EventOf(const CompactEvent& line)
{
    switch (line.kind) {
    case CompactKind::Tick: return {EventKind::Timer, static_cast<std::int32_t>(line.number)};
    case CompactKind::KeyDown: return {EventKind::KeyDown, static_cast<std::int32_t>(line.number)};
    case CompactKind::MouseDown: return {EventKind::MouseDown, 0, line.x, line.y};
    // Next and Emit deal with the kinds that are not input or ticks, so a mouse move ends here; a
    // new kind without a case of its own would be played as one.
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
    while (Step()) {
    }
}

// One line of the whole form played and written, or, at the compact
// form's end, the end line.
bool Expansion::Step()
{
    if (ended_)
        return false;
    const ReplayStepper::Step step = stepper_.Play();
    if (step == ReplayStepper::Step::Diverged)
        throw ReplayError(DivergenceMessage(stepper_.Line().line, stepper_.Difference()));
    if (step != ReplayStepper::Step::Ended) {
        if (!out_.Good())
            throw OutputError();
        return true;
    }
    // Set before the closing checks, so that a Step after one of them has thrown returns false and
    // writes no second end line.
    ended_ = true;
    writer_.End(stepper_.Line().ms, game_->Field());
    CompactEvent after;
    if (reader_.Next(after) != CompactReader::Status::Finished)
        throw ReplayError(reader_.Error());
    out_.Flush();
    if (!out_.Good())
        throw OutputError();
    return false;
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

// Each compact line, or each tick of a run, as the whole form's line: an
// event with the check value its handler finds, so that the stepper checks
// only what the compact form leaves to the rules (a tick's timer on).
bool Expansion::Next(RecordedEvent& line)
{
    // Worked out afresh at each call, because the tick just played may have moved or stopped a
    // timer.
    inRun_ = foretold_ > 0 || (timed_ && TickDueBy(timed_->ms));
    if (inRun_) {
        if (foretold_ > 0)
            --foretold_;  // a run's tick, not one an input's time stands for
        Foretell(line);
        return true;
    }
    if (timed_) {
        const Timed timed = *timed_;
        timed_.reset();
        Emit(timed.line.event, timed.ms, line);
        return true;
    }
    const Line taken = Take();
    line_ = taken.number;
    const CompactEvent& event = taken.event;
    // The line after a count has its ticks already played, so it must not stand for more. That
    // holds for a count of 0 too: it says that a tick due by the next line's time came after that
    // line.
    const bool counted = counted_;
    counted_ = event.kind == CompactKind::Run;
    switch (event.kind) {
    case CompactKind::FormCreate:
        Start(reader_.Seed());
        Event(line, After(event.delta), {EventKind::FormCreate});
        return true;
    case CompactKind::Run:
        foretold_ = event.number;
        return Next(line);
    case CompactKind::Notice: Diverged("a message's time ('n') where no message opened");
    default: break;
    }
    if (reader_.Version() >= 2 && !counted && StandsForTicks(event.kind)) {
        // The time is fixed now, before the ticks move lastMs_. With the last line at 1000, a 100
        // ms timer due at 1100 and a delta of 250, the line is held for 1250; the ticks at 1100
        // and 1200 go first, and as the next is due at 1300 the line follows.
        timed_ = Timed{taken, After(event.delta)};
        return Next(line);
    }
    Emit(event, After(event.delta), line);
    return true;
}

void Expansion::Emit(const CompactEvent& event, std::int64_t ms, RecordedEvent& line)
{
    switch (event.kind) {
    case CompactKind::Dismiss: Event(line, ms, {EventKind::Dismiss}); return;
    case CompactKind::End: CheckEnd(event, ms, line); return;
    default: Event(line, ms, EventOf(event)); return;
    }
}

// A tick due exactly at `ms` counts as due, the reverse of Compaction::NothingDueBy; if the two
// differed at that edge, a compacted game would not expand to the same lines.
bool Expansion::TickDueBy(std::int64_t ms) const
{
    const auto next = game_->NextTick();
    return next && next->ms <= ms;
}

void Expansion::Start(std::uint32_t seed)
{
    game_.emplace(seed, static_cast<NoticeListener&>(*this));
    writer_.Header(seed);
}

void Expansion::Foretell(RecordedEvent& line)
{
    const auto next = game_->NextTick();
    if (!next)
        Diverged("a foretold tick with no timer on");
    // A line may have been played after a tick was due: with one at 1130, a tick foretold for 1100
    // would make time run backwards.
    if (next->ms < lastMs_ || next->ms > MaxMs)
        Diverged("a foretold tick at " + std::to_string(next->ms) + " ms, out of order");
    Event(line, next->ms, {EventKind::Timer, next->timer});
}

void Expansion::Event(RecordedEvent& line, std::int64_t ms, const GameEvent& event)
{
    line.ms = ms;
    line.event = event;
    line.check = game_ ? PlayfieldCheck(game_->Field()) : 0;
    line.line = line_;
    line.text.clear();
}

// The end carries the check value, not the state words: the game must
// have it, and the whole form's end then describes the game as it stands.
void Expansion::CheckEnd(const CompactEvent& end, std::int64_t ms, RecordedEvent& line)
{
    const std::uint64_t check = PlayfieldCheck(game_->Field());
    if (check != end.check)
        Diverged("expected end check " + CheckText(end.check) + ", got " + CheckText(check));
    Event(line, ms, {EventKind::End});
    char words[MaxStateWordsLength];
    line.text.assign(words, FormatStateWords(words, game_->Field()));
}

// A message opens when its event does, unless the next line says when.
bool Expansion::NextNotice(std::string_view text, RecordedEvent& line)
{
    // In a run the message opens at its tick's time, and no line is read, since timed_ may already
    // hold the next one. Otherwise a line that turns out not to be a message's time stays in
    // ahead_ for Take.
    if (!inRun_) {
        ahead_ = Take();
        if (ahead_->event.kind == CompactKind::Notice) {
            line_ = ahead_->number;
            lastMs_ = After(ahead_->event.delta);
            ahead_.reset();
        }
    }
    Event(line, lastMs_, {EventKind::Notice});
    line.text.assign(text);
    return true;
}

void Expansion::Run(const RecordedEvent& line)
{
    lastMs_ = line.ms;
    // The line shows the playfield as the handler finds it, and a message the handler opens is
    // written after it, so this must come before the game moves.
    writer_.Handler(line.ms, line.event, game_->Field());
    if (line.event.kind == EventKind::FormCreate)
        game_->Create(line.ms);
    else
        game_->Deliver(line.ms, line.event);
}

void Expansion::Opened(std::string_view text)
{
    if (stepper_.Opening(text).empty())
        writer_.Notice(stepper_.Notice().ms, text);
}

void Expansion::Dismiss(const RecordedEvent& line)
{
    lastMs_ = line.ms;
    writer_.Dismiss(line.ms);
    game_->Dismiss(line.ms);
}

std::int64_t Expansion::After(std::int64_t delta) const
{
    // Compared by subtraction, so that a huge delta cannot overflow the sum; with lastMs_ 5 short
    // of MaxMs, a delta of 6 is refused.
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
