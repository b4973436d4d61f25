// SPDX-License-Identifier: MIT
#include "win32/box_hook.h"

#include <string_view>

namespace tamblo::window {
namespace {

// The class of every dialog window, a message box's among them.
constexpr std::wstring_view DialogClass = L"#32770";

bool IsDialog(HWND window)
{
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return DialogClass == name;
}

}  // namespace

BoxHook* BoxHook::waiting_ = nullptr;

BoxHook::BoxHook(Catch caught, void* catcher) : caught_(caught), catcher_(catcher), before_(waiting_)
{
    hook_ = SetWindowsHookExW(WH_CBT, &BoxHook::Watch, nullptr, GetCurrentThreadId());
    if (hook_)
        waiting_ = this;
}

BoxHook::~BoxHook()
{
    Release();
}

void BoxHook::Release()
{
    if (!hook_)
        return;
    UnhookWindowsHookEx(hook_);
    hook_ = nullptr;
    waiting_ = before_;
}

// The box's buttons and text are its children, made after it: the first
// dialog window made is the box itself.
LRESULT CALLBACK BoxHook::Watch(int code, WPARAM wParam, LPARAM lParam)
{
    BoxHook* const hook = waiting_;
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code != HCBT_CREATEWND || !hook || !IsDialog(window))
        return CallNextHookEx(nullptr, code, wParam, lParam);
    const LRESULT next = CallNextHookEx(hook->hook_, code, wParam, lParam);
    hook->Release();
    hook->caught_(hook->catcher_, window);
    return next;
}

}  // namespace tamblo::window
