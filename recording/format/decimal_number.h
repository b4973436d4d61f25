// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamblo::recording {

enum class NumberStatus { Ok, Malformed, OutOfRange };

// A whole number as scripts and recordings write it: an optional '-' and
// decimal digits (leading zeros allowed), within [min, max]. No '+', no
// spaces; digits past any 64-bit value are out of range, not malformed.
NumberStatus ParseDecimal(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value);

// A seed as a player types it after --seed (tamblo and tamblo-sim alike) and
// as a recording's seed line holds it: an unsigned 32-bit decimal number,
// nothing before or after it, not even a sign.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

// The same seed as typed after --seed, for either program to refuse in its
// own voice: the number, or nothing and `refusal` says why, as "'--seed'
// takes a whole number from 0 to 4294967295, got '1.5'".
std::optional<std::uint32_t> ReadSeed(std::string_view typed, std::string& refusal);

// The same seed as the web page's address gives it (?seed=N): `refusal`
// then says in words, for a player rather than a command line, that the
// clock seeds the game instead.
std::optional<std::uint32_t> ReadAddressSeed(std::string_view typed, std::string& refusal);

}  // namespace tamblo::recording
