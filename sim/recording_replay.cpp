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

}  // namespace

RecordingReplay::RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out)
    : reader_(reader), out_(out)
{
}

RecordingReplay::RecordingReplay(recording::RecordingReader& reader, recording::ByteSink& out,
                                 const ReplayState& from)
    : reader_(reader), out_(out)
{
    for (std::int64_t line = 0; line < from.eventsRead; ++line)
        Read();
    state_ = from;
}

void RecordingReplay::Run()
{
    while (Step()) {
    }
}

bool RecordingReplay::Step()
{
    const RecordedEvent& recorded = Read();
    switch (recorded.event.kind) {
    case EventKind::Notice:
        Diverged(recording::UnopenedNotice(recorded));
    case EventKind::Dismiss:
        Dismiss(recorded);
        return true;
    case EventKind::End:
        CheckEnd(recorded);
        if (reader_.Next(event_) != recording::RecordingReader::Status::Finished)
            throw ReplayError(reader_.Error());
        return false;
    default:
        Replay(recorded);
        return true;
    }
}

const RecordedEvent& RecordingReplay::Read()
{
    if (reader_.Next(event_) != recording::RecordingReader::Status::Event)
        throw ReplayError(reader_.Error());
    ++state_.eventsRead;
    return event_;
}

// The check comes before the handler: it holds the playfield as the window's
// handler found it.
void RecordingReplay::Replay(const RecordedEvent& recorded)
{
    const std::int64_t ms = recorded.ms;
    const GameEvent event = recorded.event;
    if (std::string mismatch = recording::ReplayMismatch(recorded, state_.game.pf); !mismatch.empty())
        Diverged(mismatch);
    if (event.kind == EventKind::FormCreate)
        state_.game.random.Seed(reader_.Seed());  // read with the first line
    const int open = state_.game.pf.OpenNotices.Open();
    recording::DeliverEvent(event, state_.game, *this);
    Handled(open, ms, recording::EventName(event));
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

// The message the game opens is the recording's next line. The recording
// reader lets no dismiss through without a message open.
void RecordingReplay::ShowNotice(std::string_view text)
{
    const RecordedEvent& opened = Read();
    if (std::string mismatch = recording::NoticeMismatch(opened, text); !mismatch.empty())
        Diverged(mismatch);
    ReportNotice(opened.ms, opened.event, text);
}

void RecordingReplay::Dismiss(const RecordedEvent& recorded)
{
    const int open = state_.game.pf.OpenNotices.Open();
    if (open == 0)
        Diverged("'dismiss' with no message open");
    ReportNotice(recorded.ms, recorded.event, state_.game.OpenNoticeText(open - 1));
    const WaitingHandlers::Call waiting = state_.waiting.Waiting(open);
    CloseNotice(state_.game.pf, *this);
    Handled(open - 1, waiting.time, waiting.name);
}

void RecordingReplay::CheckEnd(const RecordedEvent& recorded)
{
    if (const std::string difference = recording::EndMismatch(recorded, state_.game.pf); !difference.empty())
        Diverged(difference);
}

void RecordingReplay::Diverged(const std::string& what) const
{
    throw ReplayError(recording::DivergenceMessage(reader_.Line(), what));
}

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
