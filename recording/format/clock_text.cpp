// SPDX-License-Identifier: MIT
#include "format/clock_text.h"

#include <algorithm>

namespace tamblo::recording {
namespace {

// n from 0 to 59.
std::string TwoDigits(std::int64_t n)
{
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

}  // namespace

std::string ClockText(std::int64_t ms)
{
    // Clamping before the division makes a negative time read 0:00; 65,999 ms gives 65 s, hence
    // 1:05.
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    // Minutes are padded only behind an hour: 3,725 s gives 1:02:05.
    std::string text = hours > 0 ? std::to_string(hours) + ":" + TwoDigits(minutes) : std::to_string(minutes);
    text += ":";
    text += TwoDigits(seconds % 60);
    return text;
}

}  // namespace tamblo::recording
