// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bytes/byte_source.h"
#include "format/headed_lines.h"
#include "format/recorded_event.h"

namespace tamblo::recording {

// What reading a recording through found, without keeping its events: the
// window reads a recording once before the game starts, so that a bad file
// is refused before anything opens, then again as it plays.
struct RecordingScan {
    std::string error;       // "line N: REASON"; empty when the whole is good
    bool playable = true;    // with an error: whether everything before it plays
    long long events = 0;    // the good events before the error or the end
};

// Reads a recording from any source of bytes, one event at a time, and holds it to
// the format: the header, the seed, FormCreate first, times that never go
// back, messages dismissed in the order they were opened, and 'end' last.
// It never touches a file itself, so anything can be fed to it.
class RecordingReader {
public:
    enum class Status {
        Event,     // one more event in `event`
        Finished,  // 'end' has been read and nothing follows it
        Bad,       // see Error()
    };

    explicit RecordingReader(ByteSource& in);
    // When the caller has already taken the first line from the source.
    RecordingReader(ByteSource& in, std::string_view firstLine);

    // Whether `line` opens a recording, of whatever version.
    static bool IsHeader(std::string_view line);

    Status Next(RecordedEvent& event);

    // Reads the rest through to its end or its first error, keeping nothing
    // but the count: its memory stays the same however long the rest is.
    RecordingScan ReadThrough();

    // "line N: REASON" once Next has returned Bad.
    const std::string& Error() const { return error_; }
    // Whether everything before the error plays: every line before it was
    // whole and good, and the error is only where the recording stops (cut
    // short: the game was killed) or where it passes one of the reader's
    // limits, which the game itself never reaches.
    bool PlayableUpToError() const { return playable_; }

    // The seed the game used; known once the first event has been read.
    std::uint32_t Seed() const { return lines_.Seed(); }
    // The line of the last event read.
    long long Line() const { return lines_.Number(); }

private:
    enum class Stage { FormCreate, Events, Ended };

    enum class Ending { Refused, Playable };
    Status Fail(long long line, std::string reason, Ending ending = Ending::Refused);
    std::optional<std::string> CheckOrder(const RecordedEvent& event);

    HeadedLines lines_;
    Stage stage_ = Stage::FormCreate;
    std::string error_;
    bool playable_ = false;
    std::int64_t lastMs_ = 0;
    int depth_ = 0;
    bool limitReached_ = false;
};

// A whole recording read through.
RecordingScan ScanRecording(ByteSource& in);

}  // namespace tamblo::recording
