// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/playfield.h"

namespace tamblo::recording {

// Room for the state words of any playfield.
inline constexpr std::size_t MaxStateWordsLength = 320;

// "board=X,Y ball=X,Y target=X,Y flame=X,Y,V bar=W angle=A ticks=T
// origin=X,Y heading=H timers=EEEEE" into `buffer`, without a newline;
// returns the length. No allocation.
std::size_t FormatStateWords(char* buffer, const Playfield& pf);

// The words of `expected` and `got` that differ, as "expected W1 W2, got W3 W4".
// Empty when they are the same.
std::string DifferingWords(std::string_view expected, std::string_view got);

// Whether `words` has the shape FormatStateWords gives: the same labels in
// the same order, each followed by a value.
bool WellFormedStateWords(std::string_view words);

}  // namespace tamblo::recording
