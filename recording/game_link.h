// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "link_text.h"

namespace tamblo::recording {

// No game comes near this in the compact form (a day of play is far less);
// a link that unpacks to more is refused as it unpacks, never held whole.
inline constexpr std::size_t MaxLinkedGameBytes = std::size_t{16} << 20;

// The compact form carried by a link: `text` is a whole address holding
// '#replay=', the fragment alone ('#replay=DATA' or 'replay=DATA'), with
// white space around it or not. The error is one line: not a link to a
// game, a damaged or cut-short link, or one holding no compact recording.
// Whether the game in it follows the rules is the expansion's to say.
LinkReading ReadLink(std::string_view text);

// The fragment '#replay=DATA' carrying `compact`, to put after a page's
// address; the reason when it cannot be made.
std::optional<std::string> LinkFragment(std::string_view compact, std::string& fragment);

}  // namespace tamblo::recording
