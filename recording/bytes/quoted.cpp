// SPDX-License-Identifier: MIT
#include "bytes/quoted.h"

namespace tamblo::recording {
namespace {

// Escapes a word byte by byte; the callers pick the closing text, so that a cut word can end in
// dots.
std::string QuotedWith(std::string_view word, std::string_view ending)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string quoted = "'";
    for (const char c : word) {
        // A plain char may be signed, and a byte above 0x7f would then give a negative index into
        // Hex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            quoted += "\\\\";
        } else if (byte < 0x20 || byte > 0x7e) {
            quoted += "\\x";
            quoted += Hex[byte >> 4];
            quoted += Hex[byte & 0xf];
        } else {
            quoted += c;
        }
    }
    quoted += ending;
    return quoted;
}

}  // namespace

std::string Quoted(std::string_view word)
{
    return QuotedWith(word, "'");
}

std::string QuotedExcerpt(std::string_view word)
{
    // The limit counts bytes before escaping: 40 bytes that all need \xNN still make 160
    // characters.
    if (word.size() > MaxQuotedBytes)
        return QuotedWith(word.substr(0, MaxQuotedBytes), "...'");
    return Quoted(word);
}

}  // namespace tamblo::recording
