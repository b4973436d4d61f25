// SPDX-License-Identifier: MIT
#include "win32/system_boxes.h"

#include "win32/box_hook.h"
#include "win32/wide_text.h"
#include "core/window_definition.h"
#include "win32/window_messages.h"

namespace tamblo::window {
namespace {

// The game's messages fit: opening one in a timer tick copies its text
// without allocating.
constexpr std::size_t TextRoom = 64;

// Where a caught box keeps its widget.
constexpr wchar_t WidgetProperty[] = L"Tamblo.Box";

}  // namespace

SystemBoxes::SystemBoxes(HWND window, std::function<void(BoxId, BoxAnswer)> answer,
                         std::function<bool(std::uint16_t)> key)
    : window_(window), answer_(std::move(answer)), keys_(std::move(key))
{
    for (Widget& widget : widgets_) {
        widget.boxes = this;
        widget.text.reserve(TextRoom);
    }
}

void SystemBoxes::Open(BoxId id, BoxKind kind, std::string_view text, bool held)
{
    Widget* widget = leaving_ ? nullptr : FreeSlot();
    if (!widget)
        return;
    widget->id = id;
    widget->kind = kind;
    widget->held = held;
    widget->text.assign(text);
    PostMessageW(window_, ShowBoxMessage, id, 0);
}

void SystemBoxes::Close(BoxId id)
{
    Widget* widget = Find(id);
    if (!widget)
        return;
    if (!widget->showing) {
        Forget(*widget);  // its message, still on its way, finds nothing to show
        return;
    }
    widget->closing = true;
    if (widget->hwnd)
        EndDialog(widget->hwnd, IDOK);
}

void SystemBoxes::SetHeld(BoxId id, bool held)
{
    Widget* widget = Find(id);
    if (!widget)
        return;
    widget->held = held;
    if (widget->hwnd)
        ShowHeld(*widget);
}

// A held box's OK is disabled, so that a click cannot take the game over
// from a replay. The OK loses the keyboard with it: the box keeps it, so that
// Esc still reaches the box. Released, the newest box's OK takes the keyboard
// again, so that Space presses it as well as Enter.
void SystemBoxes::ShowHeld(Widget& widget)
{
    const HWND ok = GetDlgItem(widget.hwnd, IDOK);
    const bool okFocused = GetFocus() == ok;
    EnableWindow(ok, !widget.held);
    if (widget.held && okFocused)
        SetFocus(widget.hwnd);
    if (!widget.held && widget.hwnd == NewestShown())
        SetFocus(ok);
}

void SystemBoxes::CloseAll()
{
    leaving_ = true;
    for (Widget& widget : widgets_)
        if (widget.id != 0)
            Close(widget.id);
}

void SystemBoxes::Show(BoxId id)
{
    Widget* widget = Find(id);
    if (!widget || widget->showing)
        return;
    widget->showing = true;
    const HWND owner = NewestShown();
    const std::wstring text = Wide(widget->text);
    const UINT icon = widget->kind == BoxKind::Error ? MB_ICONERROR : 0;
    {
        const BoxHook hook(&SystemBoxes::Catch, widget);
        MessageBoxW(owner ? owner : window_, text.c_str(), Wide(ApplicationTitle).c_str(), MB_OK | icon);
    }
    // A box the hook missed closed itself, as the player asked: the core
    // hears it as the player's OK, or it would wait for the box for ever.
    const bool missed = !widget->hwnd && !widget->closing && !leaving_;
    Forget(*widget);
    if (missed)
        answer_(id, BoxAnswer::Ok);
}

void SystemBoxes::Catch(void* caught, HWND box)
{
    auto& widget = *static_cast<Widget*>(caught);
    widget.hwnd = box;
    SetPropW(box, WidgetProperty, &widget);
    widget.dialogProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SystemBoxes::BoxProc)));
}

// What the player does to a box (OK, Enter, Space: IDOK; Esc, the close
// box: IDCANCEL or WM_CLOSE) is the core's to decide, and the box's own
// procedure never hears it: the box stays open until the core closes it.
LRESULT CALLBACK SystemBoxes::BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* widget = static_cast<Widget*>(GetPropW(hwnd, WidgetProperty));
    if (!widget)
        return DefDlgProcW(hwnd, message, wParam, lParam);
    const WNDPROC dialogProc = widget->dialogProc;
    const bool ok = message == WM_COMMAND && LOWORD(wParam) == IDOK;
    const bool cancel = (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE;
    if (ok || cancel) {
        widget->boxes->Answer(*widget, ok ? BoxAnswer::Ok : BoxAnswer::Cancel);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialogProc));
        RemovePropW(hwnd, WidgetProperty);
        return CallWindowProcW(dialogProc, hwnd, message, wParam, lParam);
    }
    const LRESULT result = CallWindowProcW(dialogProc, hwnd, message, wParam, lParam);
    if (message == WM_INITDIALOG)
        widget->boxes->Initialised(*widget);
    return result;
}

// The box's buttons exist now.
void SystemBoxes::Initialised(Widget& widget)
{
    if (widget.held)
        ShowHeld(widget);
    if (widget.closing)
        EndDialog(widget.hwnd, IDOK);
}

// The core may close this box and open others before it returns.
void SystemBoxes::Answer(Widget& widget, BoxAnswer answer)
{
    if (widget.closing || leaving_)
        return;
    answer_(widget.id, answer);
}

SystemBoxes::Widget* SystemBoxes::Find(BoxId id)
{
    if (id == 0)
        return nullptr;
    for (Widget& widget : widgets_)
        if (widget.id == id)
            return &widget;
    return nullptr;
}

SystemBoxes::Widget* SystemBoxes::FreeSlot()
{
    for (Widget& widget : widgets_)
        if (widget.id == 0)
            return &widget;
    return nullptr;
}

// The newest box shown and still open: the owner of the next.
HWND SystemBoxes::NewestShown() const
{
    const Widget* newest = nullptr;
    for (const Widget& widget : widgets_)
        if (widget.hwnd && !widget.closing && (!newest || widget.id > newest->id))
            newest = &widget;
    return newest ? newest->hwnd : nullptr;
}

void SystemBoxes::Forget(Widget& widget)
{
    widget.id = 0;
    widget.showing = false;
    widget.closing = false;
    widget.hwnd = nullptr;
    widget.dialogProc = nullptr;
    widget.text.clear();
}

}  // namespace tamblo::window
