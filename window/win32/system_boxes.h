// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/box_stack.h"
#include "win32/dialog_key_hook.h"
#include "core/form_core.h"

namespace tamblo::window {

// The window core's boxes as MessageBoxW boxes, the look Windows users
// expect. MessageBoxW waits in a loop of its own, and nothing the core calls
// may wait, so opening a box only posts a message to the game window; the
// window procedure shows the box when it comes (Show), and MessageBoxW's loop
// goes on dispatching the timers and the next box's message, which opens that
// box over it. Each box is owned by the one shown before it, so that only the
// newest takes input. Its OK, Esc and close go to the core, and it closes
// only when the core closes it: a box the core closes before its message
// came is never shown. Every key pressed in a box is offered to the core
// first (`key`): while a replay drives the game its keys steer the replay
// from a box as from the window, and the box never hears a key the core took.
class SystemBoxes {
public:
    // `window` owns the first box and receives the message that shows each;
    // `answer` hears what the player does to a box, `key` each key in one.
    SystemBoxes(HWND window, std::function<void(BoxId, BoxAnswer)> answer, std::function<bool(std::uint16_t)> key);
    SystemBoxes(const SystemBoxes&) = delete;
    SystemBoxes& operator=(const SystemBoxes&) = delete;

    // What the core asks (FormHost). None waits.
    void Open(BoxId id, BoxKind kind, std::string_view text, bool held);
    void Close(BoxId id);
    void SetHeld(BoxId id, bool held);
    // The program is leaving: every box closes, and none opens any more.
    void CloseAll();

    // The window's message to show box `id`: returns once the box has closed.
    void Show(BoxId id);

private:
    // The platform's widget for one box the core opened.
    struct Widget {
        SystemBoxes* boxes = nullptr;
        BoxId id = 0;  // 0: a free slot
        BoxKind kind = BoxKind::Notice;
        bool held = false;
        bool showing = false;  // MessageBoxW runs for it
        bool closing = false;  // the core closed it while it was showing
        HWND hwnd = nullptr;   // once caught
        WNDPROC dialogProc = nullptr;
        std::string text;
    };

    // The core keeps at most this many boxes open, and a box it closed
    // leaves only as its MessageBoxW returns: twice as many is room enough.
    static constexpr std::size_t Room = 2 * (MaxOpenNotices + BoxStack::MaxOpenErrors);

    static void Catch(void* widget, HWND box);
    static LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Initialised(Widget& widget);
    void ShowHeld(Widget& widget);
    void Answer(Widget& widget, BoxAnswer answer);

    Widget* Find(BoxId id);
    Widget* FreeSlot();
    HWND NewestShown() const;
    void Forget(Widget& widget);

    HWND window_;
    std::function<void(BoxId, BoxAnswer)> answer_;
    bool leaving_ = false;
    std::array<Widget, Room> widgets_;
    DialogKeyHook keys_;
};

}  // namespace tamblo::window
