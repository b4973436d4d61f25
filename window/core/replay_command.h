// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tamblo::window {

// What the player can ask of a replay, by key or by the page's bar.
enum class ReplayCommand : std::uint8_t {
    PlayPause,
    Back,     // 5 s back; one tick back while paused
    Forward,  // 5 s on; one tick on while paused
    Faster,
    Slower,
    ToStart,
    ToEnd,
    TakeOver,  // the player has the game from the moment shown
};

// The keys of a replay, as virtual-key codes: the game ignores every key
// while a replay drives it, so these are free. Space pauses and resumes,
// Left and Right go back and on, Up and + speed up, Down and - slow down,
// Home and End go to the start and the end, Esc takes the game over.
std::optional<ReplayCommand> ReplayCommandForKey(std::uint16_t virtualKey);

// The speeds a replay plays at, as fractions of the recorded pace.
struct ReplaySpeed {
    int numerator;
    int denominator;
    std::string_view label;  // "¼×" ... "8×", in UTF-8
};

inline constexpr std::array<ReplaySpeed, 6> ReplaySpeeds{{
    {1, 4, "\u00bc\u00d7"},
    {1, 2, "\u00bd\u00d7"},
    {1, 1, "1\u00d7"},
    {2, 1, "2\u00d7"},
    {4, 1, "4\u00d7"},
    {8, 1, "8\u00d7"},
}};
inline constexpr int RecordedSpeed = 2;  // 1×
inline constexpr int SlowestSpeed = 0;
inline constexpr int FastestSpeed = static_cast<int>(ReplaySpeeds.size()) - 1;

// How far Back and Forward move while the replay plays.
inline constexpr std::int64_t ReplayJumpMs = 5000;

}  // namespace tamblo::window
