// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "bytes/byte_sink.h"
#include "game/playfield.h"
#include "format/recorded_event.h"

namespace tamblo::recording {

// Writes a recording as the game goes. Each line goes out whole and is
// flushed at once, so a game that is killed or crashes loses at most the line
// being written, and still replays up to its last whole line. A handler's
// line allocates nothing.
class RecordingWriter {
public:
    explicit RecordingWriter(ByteSink& out) : out_(out) {}

    void Header(std::uint32_t seed);
    // Just before the handler runs, with the playfield as it finds it.
    void Handler(std::int64_t ms, const GameEvent& event, const Playfield& pf);
    void Notice(std::int64_t ms, std::string_view text);
    void Dismiss(std::int64_t ms);
    void End(std::int64_t ms, const Playfield& pf);
    // A line read from a recording, written again as it was: an event with
    // its check value, a message or a dismissal (not an end).
    void Again(const RecordedEvent& line);

    // False once a write has failed.
    bool Good() const { return out_.Good(); }

    // The bytes of the lines written so far: where the next line begins.
    std::size_t Offset() const { return offset_; }
    // How many of the messages written are not dismissed yet.
    int OpenNotices() const { return openNotices_; }

private:
    void Write(const char* text, std::size_t length);

    ByteSink& out_;
    std::size_t offset_ = 0;
    int openNotices_ = 0;
};

}  // namespace tamblo::recording
