// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace tamblo::window {

// Catches the window of the box that MessageBoxW makes on this thread, as
// the system creates it, before it has had a single message: the box's OK,
// Esc and close then go where its catcher says, and its catcher can close it.
// One hook is set for the span of one MessageBoxW call, from just before it
// until the box is caught. Nothing is dispatched between the call and the
// box's creation, so the box the hook sees is the one the call makes, even
// when a second box opens over it later from inside its own loop.
class BoxHook {
public:
    using Catch = void (*)(void* catcher, HWND box);

    // Watches for the next box; `caught` hears its window, once.
    BoxHook(Catch caught, void* catcher);
    ~BoxHook();
    BoxHook(const BoxHook&) = delete;
    BoxHook& operator=(const BoxHook&) = delete;

private:
    static LRESULT CALLBACK Watch(int code, WPARAM wParam, LPARAM lParam);
    void Release();

    // The system's hook procedure takes no context: this is how it finds the
    // hook waiting for its box. Set only from the hook's making until its box
    // is caught (or the hook goes), and restored to the hook before it; the
    // game has one thread.
    static BoxHook* waiting_;

    Catch caught_;
    void* catcher_;
    HHOOK hook_ = nullptr;
    BoxHook* before_;
};

}  // namespace tamblo::window
