// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compact/link_text.h"

namespace tamblo::recording {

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
