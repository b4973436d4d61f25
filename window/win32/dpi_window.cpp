// SPDX-License-Identifier: MIT
#include "win32/dpi_window.h"

#include <stdexcept>
#include <string>

#include "win32/wide_text.h"
#include "core/window_definition.h"

namespace tamblo::window {
namespace {

// Creates the game window with a client area scaled to the pixel density of its monitor, and keeps
// it in step as that density changes. The constructor creates the window hidden under the default
// procedure, hands its messages to the owner, then measures the density and sizes the frame. The
// density in dpi_ is the shared state: the conversions to device pixels go by it, and DpiChanged
// replaces it. ShowCentred works from the frame size the window has by then.
constexpr wchar_t WindowClass[] = L"TForm1";
// Style and ExStyle serve both to create the window and to compute its frame in FrameFor. If the
// two uses differed, the client area would no longer come out at the size asked for.
constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;  // fixed size, no maximise
constexpr DWORD ExStyle = 0;
// The density the window's definition is drawn at: one device pixel to each logical one.
constexpr int DefinitionDpi = USER_DEFAULT_SCREEN_DPI;

// Functions of newer Windows versions, looked up so that the program still
// starts where they are missing.
template <typename Function> Function UserFunction(const char* name)
{
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
    // The step through void (*)() keeps compilers from warning about a cast between unlike
    // function types. A function that was not found stays null, which the callers test.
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
    // Looked up once, at the first call. Where the function is missing, or answers 0, the density
    // of the whole screen stands in.
    static const auto getDpi = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    const int dpi = getDpi ? static_cast<int>(getDpi(hwnd)) : 0;
    return dpi > 0 ? dpi : SystemDpi();
}

DevicePixels PixelsAt(int dpi)
{
    // Divided as doubles: 144 dpi over 96 gives 1.5, where whole numbers would give 1.
    return DevicePixels(static_cast<double>(dpi) / DefinitionDpi);
}

// What the program cannot go on without failed: why, with the system's code.
std::runtime_error Failure(const char* what)
{
    return std::runtime_error(std::string(what) + " (system error " + std::to_string(GetLastError()) + ")");
}

// Once per program; the window procedure is the owner's, set once the
// window exists.
void RegisterWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"IDI_ICON1", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = nullptr;  // the owner sets the pointer on WM_SETCURSOR
    windowClass.lpszClassName = WindowClass;
    // A class left from an earlier window of this program counts as registered, since nothing here
    // unregisters it.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw Failure("cannot register the game window's class");
}

}  // namespace

DpiWindow::DpiWindow(HINSTANCE instance, WNDPROC procedure, void* owner)
{
    RegisterWindowClass(instance);
    // The size is left to the system for now: the density is known only once the window exists on
    // some monitor. Style lacks WS_VISIBLE, so the provisional size is not seen.
    hwnd_ = CreateWindowExW(ExStyle, WindowClass, Wide(Caption).c_str(), Style, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    if (!hwnd_)
        throw Failure("cannot create the game window");
    // The owner goes in before the procedure, so that the procedure finds it from its first
    // message on.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    dpi_ = WindowDpi(hwnd_);
    const RECT frame = FrameFor(dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The owner is going: the window's last messages are the system's alone.
DpiWindow::~DpiWindow()
{
    // DestroyWindow sends its messages before it returns, so the procedure has to be switched back
    // first.
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    DestroyWindow(hwnd_);
}

DevicePixels DpiWindow::Pixels() const
{
    return PixelsAt(dpi_);
}

RECT DpiWindow::DeviceRect(const Rect& logical) const
{
    const DevicePixels pixels = Pixels();
    // A RECT's right and bottom lie just past its last pixel: a logical left of 10 and width of 5
    // make the edge 15.
    return {pixels.Start(logical.left), pixels.Start(logical.top), pixels.Covering(logical.left + logical.width),
            pixels.Covering(logical.top + logical.height)};
}

RECT DpiWindow::FrameFor(int dpi) const
{
    const DevicePixels pixels = PixelsAt(dpi);
    // The adjustment grows this client rectangle outwards, so left and top usually end up
    // negative: the window's size is the difference of the edges, not right and bottom alone.
    RECT frame{0, 0, pixels.Covering(ClientWidth), pixels.Covering(ClientHeight)};
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = UserFunction<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&frame, Style, FALSE, ExStyle, static_cast<UINT>(dpi)))
        AdjustWindowRectEx(&frame, Style, FALSE, ExStyle);
    return frame;
}

void DpiWindow::ShowCentred()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The monitor the window is on; the primary one only where it is on none.
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    RECT frame{};
    GetWindowRect(hwnd_, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Half the spare room goes before the window: a frame 400 wide on a work area from 0 to 1920
    // starts at 760. The work area's own corner is added because it need not be at 0, as with a
    // taskbar on the left.
    SetWindowPos(hwnd_, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
    SetForegroundWindow(hwnd_);
}

void DpiWindow::DpiChanged(int dpi, const RECT& suggested)
{
    // Stored before the window is resized, because SetWindowPos sends messages at once and their
    // handlers convert with dpi_.
    dpi_ = dpi;
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The old pixels were drawn at another scale, so the whole client area is painted again, not
    // just what the resize uncovered.
    InvalidateRect(hwnd_, nullptr, FALSE);
}

}  // namespace tamblo::window
