// SPDX-License-Identifier: MIT
#include "core/replay_command.h"

#include "core/virtual_keys.h"

namespace tamblo::window {

// Turns a virtual-key code into a replay command by a fixed table, keeping no state. Main-keyboard
// and numpad codes for the same speed change share a result, and a code outside the table gives
// nullopt rather than a command.
std::optional<ReplayCommand> ReplayCommandForKey(std::uint16_t virtualKey)
{
    switch (virtualKey) {
    case vk::Space: return ReplayCommand::PlayPause;
    case vk::Left: return ReplayCommand::Back;
    case vk::Right: return ReplayCommand::Forward;
    case vk::Up:
    case vk::Plus:
    case vk::NumpadAdd: return ReplayCommand::Faster;
    case vk::Down:
    case vk::Minus:
    case vk::NumpadSubtract: return ReplayCommand::Slower;
    case vk::Home: return ReplayCommand::ToStart;
    case vk::End: return ReplayCommand::ToEnd;
    case vk::Escape: return ReplayCommand::TakeOver;
    default: return std::nullopt;
    }
}

}  // namespace tamblo::window
