// SPDX-License-Identifier: MIT
#include "main.h"

#include <windowsx.h>
#include <mmsystem.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "resource_ids.h"
#include "wide_text.h"
#include "window_definition.h"

using namespace tamblo;
using namespace tamblo::window;

namespace {

constexpr wchar_t WindowClass[] = L"TForm1";
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed size, no maximise
constexpr DWORD ExStyle = 0;
constexpr int DefinitionDpi = 96;
// The replay's alarm: a timer beside the game's five, and a message for "at once".
constexpr UINT_PTR ReplayAlarmId = 6;
constexpr UINT ReplayAlarmNow = WM_APP + 1;

// The one game window; the box hook and the boxes' window procedure reach it here.
TForm1* TheForm = nullptr;

COLORREF Colour(Rgb rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

RECT RectOf(const Rect& box)
{
    return {box.left, box.top, box.left + box.width, box.top + box.height};
}

// Functions of newer Windows versions, looked up so that the program still
// starts where they are missing.
template <typename Function> Function UserFunction(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

int SystemDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : DefinitionDpi;
}

int WindowDpi(HWND hwnd)
{
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpi = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    const int dpi = getDpi ? static_cast<int>(getDpi(hwnd)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

int Scaled(int logical, int dpi, bool up)
{
    const double exact = static_cast<double>(logical) * dpi / DefinitionDpi;
    return static_cast<int>(up ? std::ceil(exact) : std::floor(exact));
}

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

// What the program cannot go on without failed: why, with the system's code.
std::runtime_error Failure(const char* what)
{
    return std::runtime_error(std::string(what) + " (system error " + std::to_string(GetLastError()) + ")");
}

// The class is registered once per program; the window procedure is
// TForm1::WindowProc, set once the window exists.
void RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = nullptr;  // WM_SETCURSOR sets the pointer
    windowClass.lpszClassName = WindowClass;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Failure("cannot register the game window's class");
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, EventTap* tap)
    : instance_(instance),
      pictures_(instance)
{
    // Without its window the game cannot run: the program says so and ends.
    RegisterWindowClass(instance);
    hwnd_ = CreateWindowExW(ExStyle, WindowClass, Wide(Caption).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hwnd_)
        throw Failure("cannot create the game window");
    TheForm = this;
    // Timers are rounded up to the system's tick, 15.6 ms by default: the
    // ball's 20 ms would become about 31. A 1 ms tick keeps it 20.
    timerResolutionRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::WindowProc));
    dpi_ = WindowDpi(hwnd_);
    const RECT frame = FrameFor(dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const HDC screen = GetDC(nullptr);
    frameDc_ = CreateCompatibleDC(screen);
    frame_ = CreateCompatibleBitmap(screen, ClientWidth, ClientHeight);
    ReleaseDC(nullptr, screen);
    frameWas_ = SelectObject(frameDc_, frame_);
    core_.emplace(*this, tap);
    core_->Start();  // FormCreate may call back already: core_ holds the core by now
}

// The game goes before the timers and the window it drives.
TForm1::~TForm1()
{
    core_.reset();
    if (hwnd_)
        DestroyWindow(hwnd_);
    SelectObject(frameDc_, frameWas_);
    DeleteObject(frame_);
    DeleteDC(frameDc_);
    if (font_)
        DeleteObject(font_);
    if (timerResolutionRaised_)
        timeEndPeriod(1);
    TheForm = nullptr;
}

RECT TForm1::FrameFor(int dpi) const
{
    RECT frame{0, 0, Scaled(ClientWidth, dpi, true), Scaled(ClientHeight, dpi, true)};
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = UserFunction<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&frame, Style, FALSE, ExStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    return frame;
}

void TForm1::ShowCentred()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    SetForegroundWindow(hwnd_);
}

void TForm1::Leave()
{
    leaving_ = true;
    for (const OpenBox& box : boxes_)
        EndDialog(box.hwnd, IDOK);
    PostQuitMessage(0);
}

// --- FormHost ---------------------------------------------------------------

void TForm1::Invalidate(Rect box)
{
    const RECT device{Scaled(box.left, dpi_, false), Scaled(box.top, dpi_, false),
                      Scaled(box.left + box.width, dpi_, true), Scaled(box.top + box.height, dpi_, true)};
    InvalidateRect(hwnd_, &device, FALSE);
}

bool TForm1::StartTimer(int n, int intervalMs)
{
    return SetTimer(hwnd_, static_cast<UINT_PTR>(n), static_cast<UINT>(intervalMs), nullptr) != 0;
}

void TForm1::StopTimer(int n)
{
    KillTimer(hwnd_, static_cast<UINT_PTR>(n));
}

void TForm1::SetPointer(CursorRules::Shape shape)
{
    pointer_ = shape;
    POINT at{};
    GetCursorPos(&at);
    if (WindowFromPoint(at) == hwnd_
        && SendMessageW(hwnd_, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)) == HTCLIENT)
        ApplyPointer();
}

void TForm1::ApplyPointer() const
{
    SetCursor(pointer_ == CursorRules::Shape::Hidden ? nullptr : LoadCursorW(nullptr, IDC_ARROW));
}

void TForm1::LetGoOfMouse()
{
    if (GetCapture() == hwnd_)
        ReleaseCapture();
}

void TForm1::HoldMouse()
{
    SetCapture(hwnd_);
}

bool TForm1::LeftButtonDown() const
{
    const int left = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return GetAsyncKeyState(left) & 0x8000;
}

// MessageBoxW runs its own loop, which goes on dispatching the game's
// WM_TIMER messages; the box's window is caught as it is activated, so that
// a replay can close it and the core can decide what the player's OK, Esc
// and close box do.
void TForm1::RunNoticeBox(std::string_view text, bool held)
{
    if (leaving_)
        return;
    const std::wstring wide = Wide(text);
    // Owned by the box under it, if any, so that only the innermost box
    // takes input: every other window of the program is disabled meanwhile.
    const HWND owner = !boxes_.empty() && boxes_.back().hwnd ? boxes_.back().hwnd : hwnd_;
    boxes_.push_back({nullptr, held, nullptr});
    boxWatch_ = SetWindowsHookExW(WH_CBT, &TForm1::WatchForBox, nullptr, GetCurrentThreadId());
    MessageBoxW(owner, wide.c_str(), Wide(ApplicationTitle).c_str(), MB_OK);
    if (boxWatch_) {
        UnhookWindowsHookEx(boxWatch_);
        boxWatch_ = nullptr;
    }
    boxes_.pop_back();
}

LRESULT CALLBACK TForm1::WatchForBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && TheForm)
        TheForm->AdoptBox(reinterpret_cast<HWND>(wParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void TForm1::AdoptBox(HWND box)
{
    wchar_t className[16] = {};
    GetClassNameW(box, className, 16);
    if (boxes_.empty() || boxes_.back().hwnd || std::wstring_view(className) != L"#32770")
        return;
    boxes_.back().hwnd = box;
    boxes_.back().dialogProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::BoxProc)));
    if (boxes_.back().held)
        EnableWindow(GetDlgItem(box, IDOK), FALSE);  // so that a click does not take the game over
    UnhookWindowsHookEx(boxWatch_);
    boxWatch_ = nullptr;
}

TForm1::OpenBox* TForm1::BoxOf(HWND hwnd)
{
    for (OpenBox& box : boxes_)
        if (box.hwnd == hwnd)
            return &box;
    return nullptr;
}

// What the player does to a box (OK, Enter: IDOK; Esc, the close box:
// IDCANCEL or WM_CLOSE) is the core's to decide: a box the replay holds
// stays open.
LRESULT CALLBACK TForm1::BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    OpenBox* box = TheForm ? TheForm->BoxOf(hwnd) : nullptr;
    if (!box)
        return DefDlgProcW(hwnd, message, wParam, lParam);
    const WNDPROC dialogProc = box->dialogProc;
    const bool ok = message == WM_COMMAND && LOWORD(wParam) == IDOK;
    const bool cancel = (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) || message == WM_CLOSE;
    if ((ok || cancel) && !TheForm->leaving_ && !TheForm->core_->AnswerBox(ok ? BoxAnswer::Ok : BoxAnswer::Cancel))
        return 0;
    return CallWindowProcW(dialogProc, hwnd, message, wParam, lParam);
}

void TForm1::DismissInnermostBox()
{
    if (!boxes_.empty() && boxes_.back().hwnd)
        EndDialog(boxes_.back().hwnd, IDOK);
}

void TForm1::ReleaseBoxes()
{
    for (OpenBox& box : boxes_) {
        box.held = false;
        if (box.hwnd)
            EnableWindow(GetDlgItem(box.hwnd, IDOK), TRUE);
    }
    if (!boxes_.empty() && boxes_.back().hwnd)
        SetFocus(GetDlgItem(boxes_.back().hwnd, IDOK));
}

void TForm1::ReportError(std::string_view text)
{
    MessageBoxW(hwnd_, Wide(text).c_str(), Wide(ApplicationTitle).c_str(), MB_OK | MB_ICONERROR);
}

// --- ReplayTimer --------------------------------------------------------------

void TForm1::CallBackIn(std::int64_t ms)
{
    CancelCallBack();
    if (ms <= 0)
        PostMessageW(hwnd_, ReplayAlarmNow, alarmGeneration_, 0);
    else
        SetTimer(hwnd_, ReplayAlarmId, static_cast<UINT>(std::min<std::int64_t>(ms, USER_TIMER_MAXIMUM)), nullptr);
}

void TForm1::CancelCallBack()
{
    ++alarmGeneration_;
    KillTimer(hwnd_, ReplayAlarmId);
}

std::int64_t TForm1::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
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
        form->ReportError(error.what());
        return 0;
    }
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT covers every pixel
    case WM_TIMER:
        if (wParam >= 1 && wParam <= static_cast<WPARAM>(Playfield::TimerCount)) {
            core_->TimerFired(static_cast<int>(wParam));
        } else if (wParam == ReplayAlarmId) {
            KillTimer(hwnd_, ReplayAlarmId);
            if (replayAlarm_)
                replayAlarm_();
        }
        return 0;
    case ReplayAlarmNow:
        if (wParam == alarmGeneration_ && replayAlarm_)
            replayAlarm_();
        return 0;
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
    case WM_DPICHANGED: DpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_CLOSE: Leave(); return 0;
    // The recording cannot end inside a box: with one open when the session
    // is about to end, the game is left at once, so that every box closes
    // and the recording ends before the session does.
    case WM_QUERYENDSESSION:
        if (!boxes_.empty())
            Leave();
        return TRUE;
    // The system may end the program as soon as this returns; should it not
    // (Wine does not), the program ends itself.
    case WM_ENDSESSION:
        if (wParam) {
            if (sessionEnd_ && boxes_.empty())
                sessionEnd_();
            Leave();
        }
        return 0;
    default: break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The left button holds the mouse for the window while it is down, as every
// platform does; the core decides which moves reach the game.
void TForm1::Mouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int x = ToLogical(GET_X_LPARAM(lParam));
    const int y = ToLogical(GET_Y_LPARAM(lParam));
    const bool leftHeld = wParam & MK_LBUTTON;
    switch (message) {
    case WM_MOUSEMOVE: core_->MouseMove(x, y, leftHeld); return;
    case WM_LBUTTONDOWN:
        SetCapture(hwnd_);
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

int TForm1::ToLogical(int device) const
{
    return static_cast<int>(std::floor(static_cast<double>(device) * DefinitionDpi / dpi_));
}

// The whole window scales with the screen's pixel density; the game keeps
// its logical pixels.
void TForm1::DpiChanged(int dpi, const RECT* suggested)
{
    dpi_ = dpi;
    SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd_, nullptr, FALSE);
}

// --- painting -----------------------------------------------------------------

// The core's frame is drawn at logical size into the frame bitmap, clipped to
// the changed part, then copied to the screen in one go (stretched by the
// pixel density): no flicker.
void TForm1::Paint()
{
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(hwnd_, &paint);
    const RECT& dirty = paint.rcPaint;
    const RECT logical{std::max(0, ToLogical(dirty.left)), std::max(0, ToLogical(dirty.top)),
                       std::min(ClientWidth, -ToLogical(-dirty.right)), std::min(ClientHeight, -ToLogical(-dirty.bottom))};
    if (logical.right > logical.left && logical.bottom > logical.top) {
        const int saved = SaveDC(frameDc_);
        IntersectClipRect(frameDc_, logical.left, logical.top, logical.right, logical.bottom);
        for (const DrawStep& step : core_->NextFrame())
            Draw(frameDc_, step);
        RestoreDC(frameDc_, saved);
        const int width = logical.right - logical.left;
        const int height = logical.bottom - logical.top;
        if (dpi_ == DefinitionDpi) {
            BitBlt(dc, logical.left, logical.top, width, height, frameDc_, logical.left, logical.top, SRCCOPY);
        } else {
            SetStretchBltMode(dc, COLORONCOLOR);
            const int left = Scaled(logical.left, dpi_, false);
            const int top = Scaled(logical.top, dpi_, false);
            StretchBlt(dc, left, top, DeviceEdge(logical.right, ClientWidth) - left,
                       DeviceEdge(logical.bottom, ClientHeight) - top, frameDc_, logical.left, logical.top, width,
                       height, SRCCOPY);
        }
    }
    EndPaint(hwnd_, &paint);
}

// Where a logical edge falls on the screen. The client area is the logical
// size scaled and rounded up (FrameFor): at 125 % or 175 % its last device
// column holds only part of a logical pixel, and the copy of the last logical
// column (or row) must reach it, or nothing would ever paint it.
int TForm1::DeviceEdge(int logical, int clientEdge) const
{
    return Scaled(logical, dpi_, logical == clientEdge);
}

void TForm1::Draw(HDC dc, const DrawStep& step)
{
    const RECT box = RectOf(step.rect);
    switch (step.kind) {
    case DrawStep::Fill:
        SetDCBrushColor(dc, Colour(step.colour));
        FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        return;
    case DrawStep::Image: pictures_.Draw(dc, step.picture, box.left, box.top); return;
    case DrawStep::Text: DrawTextStep(dc, step); return;
    }
}

void TForm1::DrawTextStep(HDC dc, const DrawStep& step)
{
    const RECT clip = RectOf(step.clip);
    RECT box = RectOf(step.rect);
    const std::wstring text = Wide(step.text);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    SelectObject(dc, FontFor(step));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Colour(step.colour));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, saved);
}

// The font a text step asks for, made once and kept while it is the same.
HFONT TForm1::FontFor(const DrawStep& step)
{
    if (font_ && fontFamily_ == step.fontFamily && fontPixelHeight_ == step.fontPixelHeight)
        return font_;
    if (font_)
        DeleteObject(font_);
    fontFamily_ = step.fontFamily;
    fontPixelHeight_ = step.fontPixelHeight;
    font_ = CreateFontW(-fontPixelHeight_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(fontFamily_).c_str());
    return font_;
}
