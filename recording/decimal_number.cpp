// SPDX-License-Identifier: MIT
#include "decimal_number.h"

#include "quoted.h"

namespace tamblo::recording {

// Turns decimal text into range-checked integers, with the seed readers built on one digit parser.
// ParseDecimal leaves `value` untouched on Malformed, but may already have stored a number outside
// [min, max] when it answers OutOfRange. ParseSeed narrows the result to 32 bits, and the two Read
// functions add only their own wording, written on refusal alone.
NumberStatus ParseDecimal(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    const bool negative = !word.empty() && word.front() == '-';
    if (negative)
        word.remove_prefix(1);
    if (word.empty())
        return NumberStatus::Malformed;
    // Counted in the negative range, which holds every 64-bit value.
    std::int64_t magnitude = 0;
    bool huge = false;
    for (char c : word) {
        if (c < '0' || c > '9')
            return NumberStatus::Malformed;
        const int digit = c - '0';
        // The last step that fits is -922337203685477580 with digit 8, giving INT64_MIN; digit 9
        // sets `huge`. The scan goes on, so a later non-digit still makes the word Malformed.
        if (magnitude < (INT64_MIN + digit) / 10)
            huge = true;
        else
            magnitude = magnitude * 10 - digit;
    }
    if (huge || (!negative && magnitude == INT64_MIN))
        return NumberStatus::OutOfRange;
    value = negative ? magnitude : -magnitude;
    if (value < min || value > max)
        return NumberStatus::OutOfRange;
    return NumberStatus::Ok;
}

std::optional<std::uint32_t> ParseSeed(std::string_view text)
{
    std::int64_t value = 0;
    // ParseDecimal would take "-0" as 0, so the sign is refused here.
    if (text.starts_with('-') || ParseDecimal(text, 0, UINT32_MAX, value) != NumberStatus::Ok)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> ReadSeed(std::string_view typed, std::string& refusal)
{
    const auto seed = ParseSeed(typed);
    if (!seed)
        refusal = "'--seed' takes a whole number from 0 to 4294967295, got " + Quoted(typed);
    return seed;
}

std::optional<std::uint32_t> ReadAddressSeed(std::string_view typed, std::string& refusal)
{
    const auto seed = ParseSeed(typed);
    if (!seed)
        refusal = "The seed in the address is not a whole number from 0 to 4294967295, so the clock seeds the game.";
    return seed;
}

}  // namespace tamblo::recording
