// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "core/device_pixels.h"
#include "core/draw_step.h"

namespace tamblo::window {

// The game window as the system sees it: the window class TForm1, a fixed
// frame around a client area of the definition's size scaled to the screen's
// pixel density, and the density itself as it changes (a move to another
// monitor). What the window does with its messages is its owner's.
class DpiWindow {
public:
    // Registers the class and creates the window, hidden, sized for the
    // density it is on; its messages go to `procedure`, with `owner` in
    // GWLP_USERDATA. Throws std::runtime_error when the system refuses.
    DpiWindow(HINSTANCE instance, WNDPROC procedure, void* owner);
    ~DpiWindow();
    DpiWindow(const DpiWindow&) = delete;
    DpiWindow& operator=(const DpiWindow&) = delete;

    HWND Hwnd() const { return hwnd_; }
    // Device pixels to each logical one, at the density the window is on now.
    DevicePixels Pixels() const;
    // The device pixels that show a logical rectangle, whole.
    RECT DeviceRect(const Rect& logical) const;

    // Centred with its frame on the work area of the primary monitor.
    void ShowCentred();
    // WM_DPICHANGED: the whole window scales to the new density, at the
    // place the system suggests; the game keeps its logical pixels.
    void DpiChanged(int dpi, const RECT& suggested);

private:
    RECT FrameFor(int dpi) const;

    HWND hwnd_ = nullptr;
    int dpi_ = USER_DEFAULT_SCREEN_DPI;
};

}  // namespace tamblo::window
