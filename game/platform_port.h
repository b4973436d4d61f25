// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tamblo {

// Everything the rules ask of the window they play in. The client area is
// the same wherever the game plays (client_area.h), and the random numbers
// are the game's own (Game).
class PlatformPort {
public:
    // Opens a message with a single OK button over the window and returns at
    // once; `text` is one of the game's own texts, which outlive it. The
    // game's timers go on firing while it is open, and a second message may
    // open over the first. When the player closes the innermost message, the
    // window hands that to the rules (CloseNotice), which then do what
    // remained of the handler that opened it.
    virtual void ShowNotice(std::string_view text) = 0;

    // Hides the mouse pointer over the program's windows.
    virtual void HideCursor() = 0;

protected:
    ~PlatformPort() = default;
};

}  // namespace tamblo
