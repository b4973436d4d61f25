// SPDX-License-Identifier: MIT
#include "replay_view.h"

#include <algorithm>

#include "window_definition.h"

namespace tamblo::window {
namespace {

// Pads only below 10 and leaves longer numbers whole, which ReplayStatus relies on for its
// milliseconds. Expects n to be zero or more.
std::string TwoDigits(std::int64_t n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string ClockText(std::int64_t ms)
{
    // A negative time reads as 0:00, and the fraction is cut off, not rounded: 59,999 ms is still
    // 0:59.
    const std::int64_t seconds = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds / 60 % 60;
    // Minutes are padded only behind an hour: 3,723,000 ms gives 1:02:03, but 123,000 ms gives
    // 2:03.
    std::string text = hours > 0 ? std::to_string(hours) + ":" + TwoDigits(minutes) : std::to_string(minutes);
    text += ":";
    text += TwoDigits(seconds % 60);
    return text;
}

std::string ReplayTimeText(const ReplayView& view)
{
    std::string text = ClockText(view.atMs);
    text += " / ";
    text += ClockText(view.lengthMs);
    return text;
}

std::string ReplayHint(const ReplayView& view)
{
    return view.replaying && view.holdsBox ? "Esc takes over" : "";
}

std::string ReplayBarText(const ReplayView& view)
{
    const std::string hint = ReplayHint(view);
    return hint.empty() ? ReplayTimeText(view) : ReplayTimeText(view) + ", " + hint;
}

std::string ReplayStatus(const ReplayView& view)
{
    std::string text = ClockText(view.atMs);
    if (view.paused) {
        const std::int64_t ms = std::max<std::int64_t>(view.atMs, 0) % 1000;
        text += '.';
        // Makes three digits in two steps: 7 becomes 007, 45 becomes 045 and 250 stays as it is.
        text += (ms < 100 ? "0" : "") + TwoDigits(ms);
    }
    text += " / ";
    text += ClockText(view.lengthMs);
    if (view.speed != RecordedSpeed) {
        text += ", ";
        // The speed is used directly as an index, unchecked, so it must be a valid position in
        // ReplaySpeeds.
        text += ReplaySpeeds[static_cast<std::size_t>(view.speed)].label;
    }
    if (view.paused)
        text += ", paused";
    if (const std::string hint = ReplayHint(view); !hint.empty())
        text += ", " + hint;
    return text;
}

std::string ReplayDescription(const ReplayView& view)
{
    if (!view.replaying)
        return {};
    return "A replay, at " + ReplayStatus(view) + ". " + std::string(ReplayKeysText);
}

std::string ReplayTitle(const ReplayView& view)
{
    if (!view.replaying)
        return Caption;
    // While a box is held the status stands alone, with the takeover hint at its end; otherwise
    // the application's name follows it.
    if (view.holdsBox)
        return ReplayStatus(view);
    return ReplayStatus(view) + " \u2013 " + ApplicationTitle;
}

}  // namespace tamblo::window
