// SPDX-License-Identifier: MIT
#include "recording_run.h"

#include "bounded_sink.h"
#include "error_text.h"
#include "bytes/memory_source.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "script_run.h"
#include "sim/simulation.h"

namespace tamblo::fuzz {
namespace {

// Puts the same bytes through two readers, first the event-by-event replay and then the whole
// scan, both filling one RecordingRun. The order matters, because ReadWhole judges the scan
// against the end and outputLines that ReplayInSimulator left. The first fault found is kept, and
// later checks don't overwrite it.
void ReplayInSimulator(std::string_view bytes, RecordingRun& run)
{
    recording::MemorySource in{std::string(bytes)};
    BoundedSink sink(MaxRecordingOutputLines);
    recording::RecordingReader reader(in);
    sim::RecordingReplay replay(reader, sink);
    try {
        replay.Run();
    } catch (const sim::ReplayError& e) {
        run.end = RecordingRun::End::Refused;
        if (const std::string fault = ErrorTextFault(e.what(), MaxErrorLength); !fault.empty())
            run.fault = "replay: " + fault;
    } catch (const sim::OutputError&) {
        // Running out of output room only sets the end; it is no fault in itself.
        run.end = RecordingRun::End::OutputFull;
    }
    // Counted after the handlers, so lines printed before a refusal are included.
    run.outputLines = sink.Lines();
    if (run.fault.empty() && !sink.Fault().empty())
        run.fault = "replay printed " + sink.Fault();
}

void ReadWhole(std::string_view bytes, RecordingRun& run)
{
    recording::MemorySource in{std::string(bytes)};
    const recording::RecordingScan scan = recording::ScanRecording(in);
    // Set before the error is looked at, as the count is the ceiling for a refused replay below:
    // with 5 events, 5 printed lines pass and 6 are a fault.
    run.eventsRead = static_cast<std::size_t>(scan.events);
    if (!scan.error.empty()) {
        if (const std::string fault = ErrorTextFault(scan.error, MaxErrorLength); !fault.empty() && run.fault.empty())
            run.fault = "whole reader: " + fault;
    }
    // The replay goes no further than the reader: it refuses whatever the
    // reader refuses, at the latest where the reader does.
    if (scan.error.empty() && run.end == RecordingRun::End::Refused && run.fault.empty()
        && run.outputLines > run.eventsRead)
        run.fault = "the replay printed more lines than the recording has events";
}

}  // namespace

RecordingRun RunFuzzRecording(std::string_view bytes)
{
    RecordingRun run;
    ReplayInSimulator(bytes, run);
    ReadWhole(bytes, run);
    return run;
}

}  // namespace tamblo::fuzz
