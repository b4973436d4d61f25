// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamblo::recording {

// A game travels in a link to the page: PAGE-ADDRESS#replay=DATA, DATA being
// the compact form, deflated raw and written in base64url. What a link looks
// like is plain text work, known here to every program; reading one needs
// zlib, which only the programs that link tamblo_link carry (game_link.h).
inline constexpr std::string_view LinkMark = "#replay=";
// The fragment without its '#', as some programs copy it.
inline constexpr std::string_view BareLinkMark = "replay=";

// No game comes near this in the compact form (a day of play is far less);
// a link that unpacks to more is refused as it unpacks, never held whole,
// by every program and by the page.
inline constexpr std::size_t MaxLinkedGameBytes = std::size_t{16} << 20;

// An argument holding the mark is a link, never a file's name: no file of
// ours is named so, and a person pasting a link means the link.
inline bool NamesLink(std::string_view argument)
{
    return argument.find(LinkMark) != std::string_view::npos;
}

// `text` without the white space around it: a link saved by a mail program
// or a chat ends in a line break, and may begin with one.
inline std::string_view TrimmedLink(std::string_view text)
{
    constexpr std::string_view Blank = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(Blank);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blank) - first + 1);
}

// Whether `text` (a file's bytes, a line) is meant as a link rather than a
// recording or a script.
inline bool IsLinkText(std::string_view text)
{
    const std::string_view link = TrimmedLink(text);
    return NamesLink(link) || link.starts_with(BareLinkMark);
}

// A link carries the compact form, as the page's Share and tamblo-sim --link
// make it, and nothing else: a whole recording in a link is refused, by
// every program and by the page, in these words.
inline constexpr std::string_view NoGameInLink = "the link is damaged (what it carries is not a game)";

// What reading a link gave: the compact form's bytes, or why there are none.
struct LinkReading {
    std::string error;    // one line, empty when the link was read
    std::string compact;  // the compact form, exactly as it was made
};

// How a program that can read links reads one (game_link.h's ReadLink); the
// window core is handed it, since the page, which shares the core, reads its
// links in the browser.
using LinkReader = LinkReading (*)(std::string_view text);

}  // namespace tamblo::recording
