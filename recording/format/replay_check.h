// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format/recorded_event.h"
#include "game/rules.h"

namespace tamblo::recording {

// Whether the playfield is as the recorded event found it when it was
// recorded: its timer on, and the same check value. Returns what differs,
// worded to follow "replay diverged: ", or an empty string (no allocation).
// The window's replay and tamblo-sim's both check every event with this.
std::string ReplayMismatch(const RecordedEvent& recorded, const Playfield& pf);

// Whether the playfield is the one the recording's 'end' line describes:
// the words that differ, or an empty string.
std::string EndMismatch(const RecordedEvent& end, const Playfield& pf);

// Whether the message the game opens is the one the recording opens here:
// "expected EVENT, got notice 'TEXT'" when not, or an empty string.
std::string NoticeMismatch(const RecordedEvent& recorded, std::string_view text);

// What a replay says when the recording opens a message that the game does
// not: "expected notice 'TEXT', got no message".
std::string UnopenedNotice(const RecordedEvent& recorded);

// What a 'dismiss' with no message open is, to the reader and to a replay.
inline constexpr std::string_view DismissWithoutNotice = "'dismiss' with no message open";

// Formats what a replay that went another way than its recording says:
// "line N: replay diverged: WHAT". The detail for whoever mends it: on a
// terminal, and from tamblo-sim.
std::string DivergenceMessage(long long line, std::string_view what);

// The same, for a player: one sentence saying when (the event's recorded
// time, as ClockText writes it) and why this happens, with no line or check value in it.
std::string DivergenceForPlayer(std::int64_t ms);

}  // namespace tamblo::recording
