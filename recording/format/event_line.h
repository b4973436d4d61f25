// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "format/recorded_event.h"

namespace tamblo::recording {

// Room for any handler's line.
inline constexpr std::size_t MaxEventLineLength = 96;

// The handler an event reaches: "FormCreate", "Timer1Timer", "FormKeyDown" ...
// and "notice", "dismiss", "end" for the other lines.
std::string_view EventName(const GameEvent& event);

// "MS NAME [ARGS] CHECK\n" for an event that reaches a handler. No allocation.
std::size_t FormatEventLine(char* buffer, std::int64_t ms, const GameEvent& event, std::uint64_t check);

// "MS notice TEXT\n". A backslash, a line feed and a carriage return in the
// text are written \\, \n and \r, every other byte as it is: any text
// reads back the same, on one line, and a text without them as it stands.
std::string FormatNoticeLine(std::int64_t ms, std::string_view text);

// An event as a divergence names it: "FormKeyDown 39", "notice 'Game Over'".
std::string Described(const RecordedEvent& recorded);

// A check value as a recording writes it: 16 lowercase hexadecimal digits.
std::string CheckText(std::uint64_t check);

// A check value as a recording writes it, read back; false when it is not one.
bool ParseCheck(std::string_view word, std::uint64_t& value);

// Parses one line of a recording after its header (not a blank or comment
// line). Returns the reason when the line is bad, worded to follow "line N: ",
// or an empty string.
std::string ParseEventLine(std::string_view line, RecordedEvent& parsed);

}  // namespace tamblo::recording
