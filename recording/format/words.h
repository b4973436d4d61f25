// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tamblo::recording {

// How the words of a line are set apart. A recording's fields stand between
// single spaces, as the writer writes them: two spaces make an empty word,
// which no field takes. A script's words stand between runs of spaces and
// tabs, as a person types them.
enum class Separator { SingleSpace, Blanks };

// Splits `line` into `words`. At most words.size() are kept; the count goes
// on, so that a line with too many can be told. No allocation.
std::size_t SplitWords(std::string_view line, Separator separator, std::span<std::string_view> words);

}  // namespace tamblo::recording
