// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tamblo::recording {

// A seed as a player types it after --seed (tamblo and tamblo-sim alike): an
// unsigned 32-bit decimal number, nothing before or after it.
std::optional<std::uint32_t> ParseSeed(std::string_view text);

}  // namespace tamblo::recording
