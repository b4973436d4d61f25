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

void RecordingReplay::Run()
{
    for (;;) {
        const RecordedEvent& recorded = Read();
        switch (recorded.event.kind) {
        case EventKind::Notice:
            Diverged(recording::UnopenedNotice(recorded));
        case EventKind::End:
            CheckEnd(recorded);
            if (reader_.Next(event_) != recording::RecordingReader::Status::Finished)
                throw ReplayError(reader_.Error());
            return;
        default:
            Replay(recorded);
            break;
        }
    }
}

const RecordedEvent& RecordingReplay::Read()
{
    if (reader_.Next(event_) != recording::RecordingReader::Status::Event)
        throw ReplayError(reader_.Error());
    return event_;
}

// The check comes before the handler: it holds the playfield as the window's
// handler found it.
void RecordingReplay::Replay(const RecordedEvent& recorded)
{
    const std::int64_t ms = recorded.ms;
    const GameEvent event = recorded.event;
    if (std::string mismatch = recording::ReplayMismatch(recorded, pf_); !mismatch.empty())
        Diverged(mismatch);
    recording::DeliverEvent(event, pf_, *this);
    Report(ms, recording::EventName(event));
}

// The message's own event loop: the recording's events go on until it
// dismisses the message.
void RecordingReplay::ShowNotice(std::string_view text)
{
    const RecordedEvent& opened = Read();
    if (std::string mismatch = recording::NoticeMismatch(opened, text); !mismatch.empty())
        Diverged(mismatch);
    ReportNotice(opened.ms, opened.event, text);
    for (;;) {
        const RecordedEvent& recorded = Read();
        if (recorded.event.kind == EventKind::Dismiss) {
            ReportNotice(recorded.ms, recorded.event, text);
            return;
        }
        if (recorded.event.kind == EventKind::Notice)
            Diverged(recording::UnopenedNotice(recorded));
        Replay(recorded);
    }
}

void RecordingReplay::CheckEnd(const RecordedEvent& recorded)
{
    if (const std::string difference = recording::EndMismatch(recorded, pf_); !difference.empty())
        Diverged(difference);
}

void RecordingReplay::Diverged(const std::string& what) const
{
    throw ReplayError(recording::DivergenceMessage(reader_.Line(), what));
}

void RecordingReplay::Report(std::int64_t ms, std::string_view what)
{
    char line[MaxReportLength];
    out_.Write(line, FormatReport(line, ms, what, pf_));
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
