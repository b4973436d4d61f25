// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

namespace tamblo {

// Everything the rules need from the window and the platform. The rules read
// the client size at each use and never keep a copy.
class PlatformPort {
public:
    virtual std::int32_t ClientWidth() const = 0;
    virtual std::int32_t ClientHeight() const = 0;

    // A modal message with a single OK button; returns once the player has
    // dismissed it. The game's timers go on firing while it is open, so the
    // playfield may have changed by the time this returns.
    virtual void ShowNotice(std::string_view text) = 0;

    virtual void SeedRandom() = 0;
    // A uniformly distributed integer in 0 .. n-1.
    virtual std::int32_t RandomBelow(std::int32_t n) = 0;

    // Hides the mouse pointer over the program's windows.
    virtual void HideCursor() = 0;

protected:
    ~PlatformPort() = default;
};

}  // namespace tamblo
