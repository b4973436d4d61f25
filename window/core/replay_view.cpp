// SPDX-License-Identifier: MIT
#include "core/replay_view.h"

#include "core/window_definition.h"

namespace tamblo::window {

// Builds the texts a player reads or hears of a replay from one ReplayView, keeping no state.
// ReplayStatus does most of the work, and ReplayTitle and ReplayDescription wrap its result.
// ReplayHint and ReplayCheckText return an empty string when they do not apply, so callers add a
// separator only when there is text to follow.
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

std::string ReplayCheckText(const ReplayView& view)
{
    if (!view.checking)
        return {};
    std::string text = view.waiting ? "going there once checked, " : "checking the recording, ";
    text += std::to_string(view.checkedPercent);
    text += '%';
    return text;
}

std::string ReplayStatus(const ReplayView& view)
{
    std::string text = ClockText(view.atMs);
    if (view.paused) {
        // Writing three digits one by one keeps leading zeros: 12045 ms leaves 45, written as 045.
        // A negative moment counts as 0, since its remainder would be negative and not give
        // digits.
        const std::int64_t ms = std::max<std::int64_t>(view.atMs, 0) % 1000;
        text += '.';
        text += static_cast<char>('0' + ms / 100);
        text += static_cast<char>('0' + ms / 10 % 10);
        text += static_cast<char>('0' + ms % 10);
    }
    text += " / ";
    text += ClockText(view.lengthMs);
    if (view.speed != RecordedSpeed) {
        text += ", ";
        // The index is not checked here: view.speed must lie between SlowestSpeed and
        // FastestSpeed.
        text += ReplaySpeeds[static_cast<std::size_t>(view.speed)].label;
    }
    if (view.paused)
        text += ", paused";
    if (const std::string hint = ReplayHint(view); !hint.empty())
        text += ", " + hint;
    if (view.checking) {
        text += ", ";
        text += ReplayCheckText(view);
    }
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
    // With replaying already known to be true, holdsBox alone decides that the status carries the
    // hint.
    if (view.holdsBox)
        return ReplayStatus(view);
    return ReplayStatus(view) + " \u2013 " + ApplicationTitle;
}

}  // namespace tamblo::window
