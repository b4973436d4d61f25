// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "format/recorded_event.h"

namespace tamblo::window {

// A recording's events, read into memory so that a replay can go to any of
// them: about as many bytes as the recording's file. An event is known by
// its index, 0 for FormCreate; its time is counted from FormCreate. It is
// filled as the recording is read (ReplayPreparation), event after event,
// up to the end or up to where the recording stops being good.
class Timeline {
public:
    // The event after the last one, as the recording's reader gave it (its
    // text may be taken).
    void Add(recording::RecordedEvent& event);
    void SetSeed(std::uint32_t seed) { seed_ = seed; }
    // Every event is read: the room kept for more goes (past the last
    // text too, so that a read past it is caught at once).
    void Trim()
    {
        entries_.shrink_to_fit();
        texts_.shrink_to_fit();
    }

    std::uint32_t Seed() const { return seed_; }
    std::int64_t Size() const { return static_cast<std::int64_t>(entries_.size()); }

    // The event at `index`, as the recording has it, into `event`, whose
    // text keeps its room: a replay's call back allocates nothing.
    const recording::RecordedEvent& Read(std::int64_t index, recording::RecordedEvent& event) const;
    // FormCreate's time in the recording.
    std::int64_t OriginMs() const { return originMs_; }
    recording::EventKind KindAt(std::int64_t index) const { return Entry(index).kind; }
    // Milliseconds from FormCreate.
    std::int64_t OffsetAt(std::int64_t index) const { return Entry(index).ms - originMs_; }
    std::int64_t LengthMs() const { return entries_.empty() ? 0 : OffsetAt(Size() - 1); }

    // How many events come at or before `offset` ms from FormCreate (of
    // those read so far).
    std::int64_t CountUpTo(std::int64_t offset) const;

    // The bytes the events take.
    std::size_t Bytes() const;

private:
    // 32 bytes: a line of a recording takes about as many. Coordinates
    // and key codes take 16 bits in a recording; a message's or the end's
    // number is its text's place in texts_.
    struct Stored {
        std::int64_t ms = 0;
        std::uint64_t check = 0;
        std::int32_t line = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::uint16_t number = 0;
        recording::EventKind kind = recording::EventKind::FormCreate;
    };

    const Stored& Entry(std::int64_t index) const { return entries_[static_cast<std::size_t>(index)]; }
    std::uint16_t TextNumber(std::string& text);

    std::vector<Stored> entries_;
    std::vector<std::string> texts_;  // the messages' and the end's texts, each once
    std::uint32_t seed_ = 0;
    std::int64_t originMs_ = 0;
};

}  // namespace tamblo::window
