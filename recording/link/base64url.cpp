// SPDX-License-Identifier: MIT
#include "link/base64url.h"

#include <array>
#include <cstdint>

namespace tamblo::recording {
namespace {

// Converts bytes to base64url text and back. Both directions push input into the low end of group
// and take finished pieces from above, with bits counting what is still waiting. Values is the
// reverse of Alphabet, worked out from it at compile time, so the two cannot drift apart.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::int8_t NotInAlphabet = -1;

constexpr std::array<std::int8_t, 256> MakeValues()
{
    std::array<std::int8_t, 256> values{};
    values.fill(NotInAlphabet);
    for (std::size_t i = 0; i < Alphabet.size(); ++i)
        values[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}

constexpr std::array<std::int8_t, 256> Values = MakeValues();

}  // namespace

std::string Base64UrlEncoded(std::string_view bytes)
{
    std::string text;
    // Rounded up: 4 bytes need (16 + 2) / 3 = 6 characters.
    text.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char byte : bytes) {
        group = (group << 8) | static_cast<unsigned char>(byte);
        bits += 8;
        // group is never cleared: older bits move up and out, and the mask keeps only the 6
        // wanted.
        while (bits >= 6) {
            bits -= 6;
            text.push_back(Alphabet[(group >> bits) & 63]);
        }
    }
    // A single byte leaves 2 bits after its first character; they are shifted left by 4 to fill
    // the second.
    if (bits > 0)
        text.push_back(Alphabet[(group << (6 - bits)) & 63]);
    return text;
}

std::optional<std::string> Base64UrlDecoded(std::string_view text)
{
    // Four characters make three bytes; one left over makes none.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        const std::int8_t value = Values[static_cast<unsigned char>(c)];
        if (value == NotInAlphabet)
            return std::nullopt;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((group >> bits) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace tamblo::recording
