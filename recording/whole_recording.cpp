// SPDX-License-Identifier: MIT
#include "whole_recording.h"

#include "recording_reader.h"

namespace tamblo::recording {

// Gathers a recording's events in memory until 'end', the first error or the event limit; after an
// error the events before it stay in the result.
WholeRecording ReadWholeRecording(std::istream& in)
{
    WholeRecording whole;
    RecordingReader reader(in);
    RecordedEvent event;
    for (;;) {
        const RecordingReader::Status status = reader.Next(event);
        // Copied before the switch so that each return below carries the seed.
        whole.seed = reader.Seed();
        switch (status) {
        case RecordingReader::Status::Event:
            // Tested before adding, so exactly MaxWholeEvents events are accepted and the next one
            // is the error.
            if (whole.events.size() == MaxWholeEvents) {
                whole.error = "line " + std::to_string(reader.Line()) + ": more than "
                    + std::to_string(MaxWholeEvents) + " events";
                return whole;
            }
            whole.events.push_back(event);
            break;
        case RecordingReader::Status::Finished:
            return whole;
        case RecordingReader::Status::Bad:
            whole.error = reader.Error();
            whole.cutShort = reader.CutShort();
            return whole;
        }
    }
}

}  // namespace tamblo::recording
