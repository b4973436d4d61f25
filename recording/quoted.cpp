// SPDX-License-Identifier: MIT
#include "quoted.h"

namespace tamblo::recording {

// Builds the quoted form byte by byte after cutting the word, so the limit counts the word's own
// bytes: 40 of them may fill 160 characters when each is written as \xNN.
std::string Quoted(std::string_view word)
{
    static constexpr char Hex[] = "0123456789abcdef";
    const bool cut = word.size() > MaxQuotedBytes;
    if (cut)
        word = word.substr(0, MaxQuotedBytes);
    std::string quoted = "'";
    for (const char c : word) {
        // Unsigned, since a negative char would index outside Hex.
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
    quoted += cut ? "...'" : "'";
    return quoted;
}

}  // namespace tamblo::recording
