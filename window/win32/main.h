// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "event_tap.h"
#include "form_core.h"
#include "form_host.h"
#include "gdi_pictures.h"
#include "replay_timer.h"

// The game window on the Win32 API. FormCore holds the game and decides what
// happens; this class turns the window's messages into FormCore's calls and
// does what FormCore asks of the system: SetTimer timers, GDI painting,
// MessageBoxW boxes, mouse capture and the pointer. It is also the replay's
// clock and alarm.
class TForm1 final : public tamblo::window::FormHost, public tamblo::window::ReplayTimer {
public:
    // Creates the window from its definition, hidden, and last runs
    // FormCreate. Throws tamblo::window::PictureError when a picture cannot
    // be read, std::runtime_error when the system refuses the window. The
    // tap, when given, outlives the window.
    TForm1(HINSTANCE instance, tamblo::window::EventTap* tap);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Hwnd() const { return hwnd_; }
    tamblo::window::FormCore& Core() { return *core_; }
    const tamblo::Playfield& Field() const { return core_->Field(); }
    // Centred with its frame on the work area of the primary monitor.
    void ShowCentred();
    // What a replay's alarm calls.
    void OnReplayAlarm(std::function<void()> alarm) { replayAlarm_ = std::move(alarm); }
    // What to do when Windows ends the session (log-off, shut-down): the
    // system may end the program right after, without leaving its message
    // loop.
    void OnSessionEnd(std::function<void()> end) { sessionEnd_ = std::move(end); }
    // Ends the program as closing the window does, from wherever it is:
    // every open box closes and every event loop ends.
    void Leave();

    // FormHost
    void Invalidate(tamblo::window::Rect box) override;
    bool StartTimer(int n, int intervalMs) override;
    void StopTimer(int n) override;
    void SetPointer(tamblo::window::CursorRules::Shape shape) override;
    void LetGoOfMouse() override;
    void HoldMouse() override;
    bool LeftButtonDown() const override;
    void RunNoticeBox(std::string_view text, bool held) override;
    void DismissInnermostBox() override;
    void ReleaseBoxes() override;
    void ReportError(std::string_view text) override;

    // ReplayTimer
    void CallBackIn(std::int64_t ms) override;
    void CancelCallBack() override;
    std::int64_t NowMs() const override;

private:
    struct OpenBox {
        HWND hwnd;
        bool held;
        WNDPROC dialogProc;
    };

    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK WatchForBox(int code, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void AdoptBox(HWND box);
    OpenBox* BoxOf(HWND hwnd);

    void Paint();
    void Draw(HDC dc, const tamblo::window::DrawStep& step);
    void DrawTextStep(HDC dc, const tamblo::window::DrawStep& step);
    HFONT FontFor(const tamblo::window::DrawStep& step);
    void ApplyPointer() const;
    void Mouse(UINT message, WPARAM wParam, LPARAM lParam);
    void DpiChanged(int dpi, const RECT* suggested);
    RECT FrameFor(int dpi) const;
    int ToLogical(int device) const;
    int DeviceEdge(int logical, int clientEdge) const;

    HINSTANCE instance_;
    HWND hwnd_ = nullptr;
    int dpi_ = 96;
    tamblo::window::GdiPictures pictures_;
    HFONT font_ = nullptr;  // the last text step's
    std::string fontFamily_;
    int fontPixelHeight_ = 0;
    HDC frameDc_ = nullptr;  // the whole client area at logical size, drawn here first
    HBITMAP frame_ = nullptr;
    HGDIOBJ frameWas_ = nullptr;
    tamblo::window::CursorRules::Shape pointer_ = tamblo::window::CursorRules::Shape::Arrow;
    std::vector<OpenBox> boxes_;  // open, innermost last
    HHOOK boxWatch_ = nullptr;    // set while a box is being opened
    bool leaving_ = false;
    std::function<void()> replayAlarm_;
    std::function<void()> sessionEnd_;
    unsigned alarmGeneration_ = 0;  // a posted alarm of an older generation is cancelled
    bool timerResolutionRaised_ = false;
    // Made and started at the end of the constructor, reset first in the
    // destructor: all it uses stands as long as it does.
    std::optional<tamblo::window::FormCore> core_;
};
