// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::window {

// What the page says of a recording or a link given to it, in one style:
// capitalised sentences, plain words, nothing of the reader's own ("line N:
// ..."), which goes where a developer looks instead (the browser's console).

// A link that cannot be replayed, and the two ways the page finds one so
// before the game sees it.
inline constexpr std::string_view LinkRefused = "This link cannot be replayed: ";
inline constexpr std::string_view LinkDamaged = "it is damaged or cut short";
inline constexpr std::string_view LinkTooLong = "the game in it is too long";
// A file the browser could not read: the browser's reason follows.
inline constexpr std::string_view FileUnreadable = "This file cannot be read: ";

// Sharing the game: the link copied, or why it could not be made.
inline constexpr std::string_view LinkCopied = "The link to this game is copied: paste it to share the game.";
inline constexpr std::string_view LinkUnmade = "The link to this game could not be made: ";

inline constexpr std::string_view ReplayEnded = "The replay has ended: the game goes on live.";

// Why a recording or a link cannot be replayed, in a player's words, from
// the reader's technical line.
std::string PlainReason(std::string_view technical);

// The whole refusal: `fileName` the file's name, empty for a link.
std::string ReplayRefusal(std::string_view fileName, std::string_view technical);

// The status line as a replay starts; `note` the reader's line when the
// recording plays only up to a point, empty when it plays whole.
std::string ReplayingStatus(std::string_view fileName, std::string_view note);

}  // namespace tamblo::window
