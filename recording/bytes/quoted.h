// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::recording {

// How an error message shows a word: between single quotes, with every byte
// that is not printable ASCII (and the backslash) written as \xNN or \\, so
// that a hostile word cannot reach the terminal raw.
//
// Quoted shows the word whole: a file name or an argument the player gave,
// which must be recognisable however deep its folder lies.
std::string Quoted(std::string_view word);

// QuotedExcerpt shows what comes from inside a file (a word of a line that
// may be 4096 bytes long) cut after MaxQuotedBytes bytes with "...", so that
// a hostile line cannot make a huge message.
inline constexpr std::size_t MaxQuotedBytes = 40;
std::string QuotedExcerpt(std::string_view word);

}  // namespace tamblo::recording
