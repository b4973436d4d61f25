// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::recording {

// How an error message shows a word it was given: between single quotes,
// with every byte that is not printable ASCII (and the backslash) written
// as \xNN or \\, and cut after MaxQuotedBytes bytes with "...", so that a
// hostile line can neither reach the terminal raw nor make a huge message.
inline constexpr std::size_t MaxQuotedBytes = 40;
std::string Quoted(std::string_view word);

}  // namespace tamblo::recording
