// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace tamblo::recording {

enum class NumberStatus { Ok, Malformed, OutOfRange };

// A whole number as scripts and recordings write it: an optional '-' and
// decimal digits (leading zeros allowed), within [min, max]. No '+', no
// spaces; digits past any 64-bit value are out of range, not malformed.
NumberStatus ParseDecimal(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value);

}  // namespace tamblo::recording
