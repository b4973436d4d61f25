// SPDX-License-Identifier: MIT
#include "format/clock_text.h"

#include <algorithm>

namespace tamblo::recording {
namespace {

std::string TwoDigits(std::int64_t n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string ClockText(std::int64_t ms)
{
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    std::string text = hours > 0 ? std::to_string(hours) + ":" + TwoDigits(minutes) : std::to_string(minutes);
    text += ":";
    text += TwoDigits(seconds % 60);
    return text;
}

}  // namespace tamblo::recording
