// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

#include "byte_source.h"

namespace tamblo::recording {

// What reading a recording through found, without keeping its events: the
// window reads a recording once before the game starts, so that a bad file
// is refused before anything opens, then again as it plays. Its memory stays
// the same however long the recording is.
struct RecordingScan {
    std::string error;       // "line N: REASON"; empty when the whole is good
    bool playable = true;    // with an error: whether everything before it plays
    long long events = 0;    // the good events before the error or the end
};

RecordingScan ScanRecording(ByteSource& in);

}  // namespace tamblo::recording
