// SPDX-License-Identifier: MIT
#include "recording_scan.h"

#include "recording_reader.h"

namespace tamblo::recording {

// Reads a recording through RecordingReader to its end or first error, reusing one event so that
// only the count grows; playable keeps its initial true unless an error replaces it.
RecordingScan ScanRecording(ByteSource& in)
{
    RecordingScan scan;
    RecordingReader reader(in);
    RecordedEvent event;
    for (;;) {
        switch (reader.Next(event)) {
        case RecordingReader::Status::Event:
            ++scan.events;
            break;
        case RecordingReader::Status::Finished:
            return scan;
        case RecordingReader::Status::Bad:
            scan.error = reader.Error();
            scan.playable = reader.PlayableUpToError();
            return scan;
        }
    }
}

}  // namespace tamblo::recording
