// SPDX-License-Identifier: MIT
#include "core/replay_view.h"

namespace tamblo::window {

std::string ReplayTimeText(const ReplayView& view)
{
    std::string text = ClockText(view.atMs);
    text += " / ";
    text += ClockText(view.lengthMs);
    return text;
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
    std::string text = ReplayTimeText(view);
    text += ", ";
    text += ReplaySpeeds[static_cast<std::size_t>(view.speed)].label;
    if (view.paused)
        text += ", paused";
    if (view.checking) {
        text += ", ";
        text += ReplayCheckText(view);
    }
    return text;
}

std::string ReplayTitle(std::string_view title, const ReplayView& view)
{
    std::string text(title);
    if (!view.replaying)
        return text;
    text += " - replay ";
    text += ReplayStatus(view);
    return text;
}

}  // namespace tamblo::window
