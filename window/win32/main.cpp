// SPDX-License-Identifier: MIT
#include "win32/main.h"

#include <windowsx.h>
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <exception>

#include "core/replay_view.h"
#include "win32/wide_text.h"
#include "win32/window_messages.h"

using namespace tamblo;
using namespace tamblo::window;

namespace {

MouseButton ButtonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return MouseButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return MouseButton::Middle;
    default: return MouseButton::Other;
    }
}

}  // namespace

// Without its window the game cannot run: the program says so and ends.
TForm1::TForm1(HINSTANCE instance, EventTap* tap)
    : window_(instance, &TForm1::WindowProc, this),
      painter_(instance),
      boxes_(
          window_.Hwnd(), [this](BoxId id, BoxAnswer answer) { core_->AnswerBox(id, answer); },
          [this](std::uint16_t key) { return core_->ReplayKey(key); })
{
    // A timer rings on the system's tick, 15.6 ms by default: the alarm for
    // the ball's next tick would ring up to 15.6 ms late, most of its 20 ms,
    // and a little more makes it a tick the game misses. A 1 ms tick keeps
    // it within a millisecond or two.
    timerResolutionRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    core_.emplace(*this, tap);
    core_->Start();  // FormCreate may call back already: core_ holds the core by now
}

// The game goes before the alarm and the window it drives.
TForm1::~TForm1()
{
    core_.reset();
    if (timerResolutionRaised_)
        timeEndPeriod(1);
}

void TForm1::OnFileDropped(std::function<void(const std::string&)> dropped)
{
    fileDropped_ = std::move(dropped);
    DragAcceptFiles(Hwnd(), TRUE);
}

FormCore& TForm1::NewGame(EventTap* tap)
{
    SetWindowTextW(Hwnd(), Wide(Caption).c_str());
    core_.reset();
    CancelAlarm();
    core_.emplace(*this, tap);
    core_->Start();
    InvalidateRect(Hwnd(), nullptr, FALSE);
    return *core_;
}

// The first file dropped goes on; the system's note of the drop is freed
// first, since what the drop starts may open boxes.
void TForm1::FilesDropped(HDROP drop)
{
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring path(length, L'\0');
    const bool got = length > 0 && DragQueryFileW(drop, 0, path.data(), length + 1) == length;
    DragFinish(drop);
    if (got && fileDropped_)
        fileDropped_(Utf8(path));
}

void TForm1::Leave()
{
    boxes_.CloseAll();
    PostQuitMessage(0);
}

// --- FormHost ---------------------------------------------------------------

void TForm1::Invalidate(Rect rect)
{
    const RECT device = window_.DeviceRect(rect);
    InvalidateRect(Hwnd(), &device, FALSE);
}

std::int64_t TForm1::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// SetTimer makes a wait shorter than USER_TIMER_MINIMUM that long: an alarm
// that is due now comes as a message instead.
bool TForm1::SetAlarm(std::int64_t atMs)
{
    CancelAlarm();
    const std::int64_t waitMs = atMs - NowMs();
    if (waitMs <= 0)
        return PostMessageW(Hwnd(), AlarmNowMessage, alarmGeneration_, 0) != 0;
    return SetTimer(Hwnd(), AlarmTimer, static_cast<UINT>(std::min<std::int64_t>(waitMs, USER_TIMER_MAXIMUM)), nullptr)
           != 0;
}

void TForm1::CancelAlarm()
{
    ++alarmGeneration_;
    KillTimer(Hwnd(), AlarmTimer);
}

// A WM_TIMER still queued after KillTimer may come: the core then finds
// nothing due yet and sets its alarm again.
void TForm1::AlarmRang(WPARAM generation)
{
    if (generation != alarmGeneration_)
        return;
    KillTimer(Hwnd(), AlarmTimer);  // once, not every interval
    core_->AlarmRang(NowMs());
}

void TForm1::SetPointer(CursorRules::Shape shape)
{
    pointer_ = shape;
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == Hwnd()
        && SendMessageW(Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLIENT)
        ApplyPointer();
}

void TForm1::ApplyPointer() const
{
    SetCursor(pointer_ == CursorRules::Shape::Hidden ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
}

void TForm1::LetGoOfMouse()
{
    if (GetCapture() == Hwnd())
        ReleaseCapture();
}

void TForm1::HoldMouse()
{
    SetCapture(Hwnd());
}

bool TForm1::LeftButtonDown() const
{
    const int left = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return GetAsyncKeyState(left) & 0x8000;
}

void TForm1::OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held)
{
    boxes_.Open(id, kind, text, held);
}

void TForm1::CloseBox(BoxId id)
{
    boxes_.Close(id);
}

void TForm1::SetBoxHeld(BoxId id, bool held)
{
    boxes_.SetHeld(id, held);
}

void TForm1::ShowReplay(const ReplayView& view)
{
    SetWindowTextW(Hwnd(), Wide(ReplayTitle(view)).c_str());
}

// --- messages -------------------------------------------------------------------

LRESULT CALLBACK TForm1::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form || !form->core_)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        return form->Handle(message, wParam, lParam);
    } catch (const std::exception& error) {  // nothing may unwind through the system's frames
        form->core_->ReportError(error.what());
        return 0;
    }
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: painter_.Paint(Hwnd(), window_.Pixels(), *core_); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_TIMER:
        if (wParam == AlarmTimer)
            AlarmRang(alarmGeneration_);
        return 0;
    case AlarmNowMessage: AlarmRang(wParam); return 0;
    case ShowBoxMessage: boxes_.Show(static_cast<BoxId>(wParam)); return 0;
    case WM_KEYDOWN: core_->KeyDown(static_cast<std::uint16_t>(wParam)); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP: Mouse(message, wParam, lParam); return message >= WM_XBUTTONDOWN ? TRUE : 0;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            ApplyPointer();
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            core_->ActivationLost();
        return 0;
    case WM_DPICHANGED: window_.DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_CLOSE: Leave(); return 0;
    case WM_DROPFILES: FilesDropped(reinterpret_cast<HDROP>(wParam)); return 0;
    // The system may end the program as soon as this returns: the recording
    // ends here, whether or not a box is open (the rules never wait in
    // one). Should the system not end it (Wine does not), the program ends
    // itself.
    case WM_ENDSESSION:
        if (wParam) {
            if (sessionEnd_)
                sessionEnd_();
            Leave();
        }
        return 0;
    default: break;
    }
    return DefWindowProcW(Hwnd(), message, wParam, lParam);
}

// The left button holds the mouse for the window while it is down, as every
// platform does; the core decides which moves reach the game.
void TForm1::Mouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const DevicePixels pixels = window_.Pixels();
    const int x = pixels.LogicalAt(GET_X_LPARAM(lParam));
    const int y = pixels.LogicalAt(GET_Y_LPARAM(lParam));
    const bool leftHeld = wParam & MK_LBUTTON;
    switch (message) {
    case WM_MOUSEMOVE: core_->MouseMove(x, y, leftHeld); return;
    case WM_LBUTTONDOWN:
        SetCapture(Hwnd());
        [[fallthrough]];
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN: core_->MousePress(ButtonOf(message), x, y, leftHeld); return;
    default:
        core_->MouseRelease(ButtonOf(message), leftHeld);
        if (message == WM_LBUTTONUP)
            LetGoOfMouse();
        return;
    }
}
