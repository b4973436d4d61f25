// SPDX-License-Identifier: MIT
#include "win32/dialog_key_hook.h"

namespace tamblo::window {

DialogKeyHook* DialogKeyHook::current_ = nullptr;

DialogKeyHook::DialogKeyHook(std::function<bool(std::uint16_t)> offer) : offer_(std::move(offer))
{
    hook_ = SetWindowsHookExW(WH_MSGFILTER, &DialogKeyHook::Filter, nullptr, GetCurrentThreadId());
    if (hook_)
        current_ = this;
}

DialogKeyHook::~DialogKeyHook()
{
    if (!hook_)
        return;
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
}

// A non-zero return tells the dialog's loop the message is dealt with: it
// neither translates nor dispatches it.
LRESULT CALLBACK DialogKeyHook::Filter(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    const bool key = code == MSGF_DIALOGBOX && message->message == WM_KEYDOWN;
    if (key && current_ && current_->offer_(static_cast<std::uint16_t>(message->wParam)))
        return TRUE;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace tamblo::window
