// SPDX-License-Identifier: MIT
#include "format/decimal_number.h"

#include <charconv>
#include <system_error>

#include "bytes/quoted.h"

namespace tamblo::recording {

// Reads whole numbers strictly, and seeds on top of that with a narrower range and no sign.
// ReadSeed and ReadAddressSeed share ParseSeed and differ only in the refusal they word, which
// they leave untouched on success. The output value is likewise written only when the status is
// Ok.
NumberStatus ParseDecimal(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    // from_chars takes the same shape: an optional '-', then digits, and
    // never a '+' or a space. Anything after the digits is a mistake.
    const char* end = word.data() + word.size();
    std::int64_t parsed = 0;
    const auto [stop, error] = std::from_chars(word.data(), end, parsed);
    // Tested before the range, so twenty nines followed by 'x' are malformed, not out of range; an
    // empty word ends here too.
    if (error == std::errc::invalid_argument || stop != end)
        return NumberStatus::Malformed;
    if (error == std::errc::result_out_of_range || parsed < min || parsed > max)
        return NumberStatus::OutOfRange;
    value = parsed;
    return NumberStatus::Ok;
}

std::optional<std::uint32_t> ParseSeed(std::string_view text)
{
    std::int64_t value = 0;
    // The sign is refused separately because "-0" would otherwise pass as 0.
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
