// SPDX-License-Identifier: MIT
#include "recording_replay.h"

#include "event_delivery.h"
#include "event_line.h"
#include "replay_check.h"
#include "simulation.h"
#include "state_format.h"

namespace tamblo::sim {
namespace {

using recording::EventKind;
using recording::GameEvent;
using recording::RecordedEvent;
using Step = recording::ReplayStepper::Step;

}  // namespace

// Plays a recording through the game's rules and prints each handler and message as it goes. Each
// step asks the stepper for the next line; the stepper works through Printed, which reads lines
// and runs or dismisses them on the shared state, while the rules call back into ShowNotice. Bad
// lines and divergence end the replay with ReplayError, failed output with OutputError.
RecordingReplay::RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out)
    : reader_(reader), out_(out)
{
}

RecordingReplay::RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out,
                                 const ReplayState& from)
    : reader_(reader), out_(out)
{
    // The lines are read only to move the reader on; none is played or printed.
    RecordedEvent past;
    for (std::int64_t line = 0; line < from.eventsRead; ++line)
        printed_.Next(past);
    // Copied last, because reading past the lines counts them in state_ too: after 5 lines,
    // copying first would leave eventsRead at 10.
    state_ = from;
}

void RecordingReplay::Run()
{
    while (Step()) {
    }
}

bool RecordingReplay::Step()
{
    switch (stepper_.Play()) {
    case Step::Handled:
    case Step::Dismissed:
        return true;
    case Step::Ended: {
        RecordedEvent after;
        // The end line must be the last: one more read has to report Finished, or the reader's
        // error is thrown.
        if (reader_.Next(after) != recording::RecordingReader::Status::Finished)
            throw ReplayError(reader_.Error());
        return false;
    }
    case Step::Diverged:
        throw ReplayError(recording::DivergenceMessage(stepper_.Line().line, stepper_.Difference()));
    default:
        throw ReplayError(reader_.Error());
    }
}

// Never returns false: anything but an event throws, so eventsRead counts only good lines.
bool RecordingReplay::Printed::Next(RecordedEvent& line)
{
    if (replay_.reader_.Next(line) != recording::RecordingReader::Status::Event)
        throw ReplayError(replay_.reader_.Error());
    ++replay_.state_.eventsRead;
    return true;
}

// The seed is read with the recording's first line.
void RecordingReplay::Printed::Run(const RecordedEvent& line)
{
    Game& game = replay_.state_.game;
    // Seeded before the event is delivered, so that the handler already draws from the recorded
    // seed.
    if (line.event.kind == EventKind::FormCreate)
        game.random.Seed(replay_.reader_.Seed());
    const int open = game.pf.OpenNotices.Open();
    recording::DeliverEvent(line.event, game, replay_);
    replay_.Handled(open, line.ms, recording::EventName(line.event));
}

void RecordingReplay::Printed::Dismiss(const RecordedEvent& line)
{
    Game& game = replay_.state_.game;
    const int open = game.pf.OpenNotices.Open();
    replay_.ReportNotice(line.ms, line.event, game.OpenNoticeText(open - 1));
    // Taken before closing, since the rest of the handler runs inside CloseNotice and may open
    // another message. With 2 open, closing leaves 1; if that rest opens one, the count is 2 again
    // and the handler waits on under its first time and name.
    const WaitingHandlers::Call waiting = replay_.state_.waiting.Waiting(open);
    CloseNotice(game.pf, replay_);
    replay_.Handled(open - 1, waiting.time, waiting.name);
}

// The handler's line comes once it is over: at once, or when the message it
// opened has closed and the rest of the handler has run.
void RecordingReplay::Handled(int openBefore, std::int64_t ms, std::string_view name)
{
    const int open = state_.game.pf.OpenNotices.Open();
    if (open > openBefore)
        state_.waiting.Wait(open, {ms, name});
    else
        Report(ms, name);
}

void RecordingReplay::ShowNotice(std::string_view text)
{
    if (!stepper_.Opening(text).empty())
        return;  // the replay stops once the handler is over
    const RecordedEvent& opened = stepper_.Notice();
    ReportNotice(opened.ms, opened.event, text);
}

// Output is checked after every line, so a failed write stops the replay at once.
void RecordingReplay::Report(std::int64_t ms, std::string_view what)
{
    char line[MaxReportLength];
    out_.Write(line, FormatReport(line, ms, what, state_.game.pf));
    if (!out_.Good())
        throw OutputError();
}

// "MS notice TEXT" or "MS dismiss TEXT", as under a script.
void RecordingReplay::ReportNotice(std::int64_t ms, const GameEvent& event, std::string_view text)
{
    out_.Write(NoticeReport(ms, recording::EventName(event), text));
    if (!out_.Good())
        throw OutputError();
}

}  // namespace tamblo::sim
