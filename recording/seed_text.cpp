// SPDX-License-Identifier: MIT
#include "seed_text.h"

#include <charconv>

namespace tamblo::recording {

// Takes the text only when from_chars reads all of it: a sign, a space or 4294967296, one too
// large, gives nullopt.
std::optional<std::uint32_t> ParseSeed(std::string_view text)
{
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace tamblo::recording
