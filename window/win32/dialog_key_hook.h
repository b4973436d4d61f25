// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace tamblo::window {

// Offers every key pressed in a box to the game window before the box's own
// loop acts on it: a WH_MSGFILTER hook on this thread, which the system
// calls from a dialog's modal loop (MSGF_DIALOGBOX) before IsDialogMessage.
// A key `offer` takes never reaches the box: Space does not press its OK nor
// the arrows move its focus. One at a time; the game has one thread.
class DialogKeyHook {
public:
    // `offer` hears each virtual key pressed in a box; true: it took it.
    explicit DialogKeyHook(std::function<bool(std::uint16_t)> offer);
    ~DialogKeyHook();
    DialogKeyHook(const DialogKeyHook&) = delete;
    DialogKeyHook& operator=(const DialogKeyHook&) = delete;

private:
    static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);

    // The system's hook procedure takes no context: this is how it finds the
    // hook. Set while the hook is.
    static DialogKeyHook* current_;

    std::function<bool(std::uint16_t)> offer_;
    HHOOK hook_ = nullptr;
};

}  // namespace tamblo::window
