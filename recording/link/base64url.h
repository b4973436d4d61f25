// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tamblo::recording {

// Base64url (RFC 4648, section 5: A-Z a-z 0-9 - _) without '=' padding, the
// form a link's fragment carries its bytes in, as the page writes them.
std::string Base64UrlEncoded(std::string_view bytes);

// The bytes `text` stands for; nothing when a character is not of the
// alphabet or the length cannot end a group (one character over).
std::optional<std::string> Base64UrlDecoded(std::string_view text);

}  // namespace tamblo::recording
