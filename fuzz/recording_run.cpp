// SPDX-License-Identifier: MIT
#include "recording_run.h"

#include <ostream>
#include <sstream>

#include "bounded_sink.h"
#include "error_text.h"
#include "recording_reader.h"
#include "recording_replay.h"
#include "simulation.h"

namespace tamblo::fuzz {

RecordingRun RunFuzzRecording(std::string_view bytes)
{
    std::istringstream input{std::string(bytes)};
    recording::RecordingReader reader(input);
    BoundedSink sink(MaxRecordingOutputLines);
    std::ostream output(&sink);
    sim::RecordingReplay replay(reader, output);
    RecordingRun run;
    try {
        replay.Run();
    } catch (const sim::ReplayError& e) {
        run.end = RecordingRun::End::Refused;
        run.error = e.what();
        run.fault = ErrorTextFault(run.error, MaxReplayErrorLength);
    } catch (const sim::OutputError&) {
        run.end = RecordingRun::End::OutputFull;
        if (!sink.Full())
            run.fault = "the output failed before it was full";
    }
    run.outputLines = sink.Lines();
    if (run.fault.empty())
        run.fault = sink.Fault();
    return run;
}

}  // namespace tamblo::fuzz
