// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "client_area.h"

namespace tamblo {

// Everything the rules need from the window and the platform.
class PlatformPort {
public:
    // The client area is the same wherever the game plays.
    std::int32_t ClientWidth() const { return ClientAreaWidth; }
    std::int32_t ClientHeight() const { return ClientAreaHeight; }

    // Opens a message with a single OK button over the window and returns at
    // once; `text` is one of the game's own texts, which outlive it. The
    // game's timers go on firing while it is open, and a second message may
    // open over the first. When the player closes the innermost message, the
    // window hands that to the rules (CloseNotice), which then do what
    // remained of the handler that opened it.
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
