// SPDX-License-Identifier: MIT
#include "link/game_link.h"

#include "link/base64url.h"
#include "compact/compact_reader.h"
#include "link/raw_deflate.h"

namespace tamblo::recording {
namespace {

// Takes a game out of a link and puts one in. ReadLink trims the text, picks out the data, decodes
// it from base64url, inflates it and looks at the first line, returning at the first step that
// fails. LinkFragment goes the other way: deflate, then base64url.
constexpr std::string_view Blank = " \t\r\n\f\v";

LinkReading Refused(std::string reason)
{
    return {std::move(reason), {}};
}

// DATA, from whichever form of the link `link` is (already trimmed).
std::string_view LinkData(std::string_view link)
{
    const auto mark = link.find(LinkMark);
    if (mark != std::string_view::npos)
        return link.substr(mark + LinkMark.size());
    // No LinkMark was found, and ReadLink has already put the link through IsLinkText, so it is
    // taken to start with the bare mark.
    return link.substr(BareLinkMark.size());
}

}  // namespace

LinkReading ReadLink(std::string_view text)
{
    const std::string_view link = TrimmedLink(text);
    if (!IsLinkText(link))
        return Refused("not a link to a game (a link to a game holds '#replay=')");
    if (link.find_first_of(Blank) != std::string_view::npos)
        return Refused("not a link to a game (there is more than a link: a link has no spaces or line breaks)");
    const std::string_view data = LinkData(link);
    if (data.empty())
        return Refused("the link is damaged or cut short (it carries no game)");
    const auto packed = Base64UrlDecoded(data);
    if (!packed)
        return Refused("the link is damaged or cut short (it holds characters no link to a game has)");
    LinkReading reading;
    if (auto error = RawInflated(*packed, MaxLinkedGameBytes, reading.compact))
        return Refused(std::move(*error));
    // Without a newline, find gives npos and substr then takes the whole text as the first line.
    if (!CompactReader::IsHeader(reading.compact.substr(0, reading.compact.find('\n'))))
        return Refused(std::string(NoGameInLink));
    return reading;
}

std::optional<std::string> LinkFragment(std::string_view compact, std::string& fragment)
{
    std::string packed;
    if (auto error = RawDeflated(compact, packed))
        return error;
    // Set only once packing has worked; on an error the caller's fragment stays as it was.
    fragment = std::string(LinkMark) + Base64UrlEncoded(packed);
    return std::nullopt;
}

}  // namespace tamblo::recording
