// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "game/controls.h"

// The game takes its keys as Windows virtual-key codes, whatever the
// platform: these are the codes a port turns its own keys into. The game
// itself acts on Left, Right and Return only; every other key reaches
// FormKeyDown too and does nothing there.
namespace tamblo::window::vk {

inline constexpr std::uint16_t None = 0;  // a key that has no code
inline constexpr std::uint16_t Backspace = 0x08;
inline constexpr std::uint16_t Tab = 0x09;
inline constexpr std::uint16_t Return = KeyEnter;  // both Enter keys
inline constexpr std::uint16_t Shift = 0x10;
inline constexpr std::uint16_t Control = 0x11;
inline constexpr std::uint16_t Alt = 0x12;
inline constexpr std::uint16_t Pause = 0x13;
inline constexpr std::uint16_t CapsLock = 0x14;
inline constexpr std::uint16_t Escape = 0x1B;
inline constexpr std::uint16_t Space = 0x20;
inline constexpr std::uint16_t PageUp = 0x21;
inline constexpr std::uint16_t PageDown = 0x22;
inline constexpr std::uint16_t End = 0x23;
inline constexpr std::uint16_t Home = 0x24;
inline constexpr std::uint16_t Left = KeyLeft;
inline constexpr std::uint16_t Up = 0x26;
inline constexpr std::uint16_t Right = KeyRight;
inline constexpr std::uint16_t Down = 0x28;
inline constexpr std::uint16_t Insert = 0x2D;
inline constexpr std::uint16_t Delete = 0x2E;
inline constexpr std::uint16_t Digit0 = 0x30;  // to 0x39 for 9, as ASCII
inline constexpr std::uint16_t LetterA = 0x41;  // to 0x5A for Z, as ASCII upper case
inline constexpr std::uint16_t F1 = 0x70;       // to 0x87 for F24
inline constexpr std::uint16_t NumpadAdd = 0x6B;
inline constexpr std::uint16_t NumpadSubtract = 0x6D;
inline constexpr std::uint16_t Plus = 0xBB;   // the main keyboard's = and + key
inline constexpr std::uint16_t Minus = 0xBD;  // the main keyboard's - and _ key

}  // namespace tamblo::window::vk
