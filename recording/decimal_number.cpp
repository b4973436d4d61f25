// SPDX-License-Identifier: MIT
#include "decimal_number.h"

namespace tamblo::recording {

NumberStatus ParseDecimal(std::string_view word, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    const bool negative = !word.empty() && word.front() == '-';
    if (negative)
        word.remove_prefix(1);
    if (word.empty())
        return NumberStatus::Malformed;
    // Counted in the negative range, which holds every 64-bit value.
    std::int64_t magnitude = 0;
    bool huge = false;
    for (char c : word) {
        if (c < '0' || c > '9')
            return NumberStatus::Malformed;
        const int digit = c - '0';
        if (magnitude < (INT64_MIN + digit) / 10)
            huge = true;
        else
            magnitude = magnitude * 10 - digit;
    }
    if (huge || (!negative && magnitude == INT64_MIN))
        return NumberStatus::OutOfRange;
    value = negative ? magnitude : -magnitude;
    if (value < min || value > max)
        return NumberStatus::OutOfRange;
    return NumberStatus::Ok;
}

}  // namespace tamblo::recording
