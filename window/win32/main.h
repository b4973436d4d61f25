// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>

#include "win32/dpi_window.h"
#include "core/event_tap.h"
#include "core/form_core.h"
#include "core/form_host.h"
#include "win32/frame_painter.h"
#include "win32/system_boxes.h"

// The game window on the Win32 API. FormCore holds the game and decides what
// happens; this class turns the window's messages into FormCore's calls and
// does what FormCore asks of the system, each through the part that knows
// how: the window and its pixel density (DpiWindow), painting (FramePainter),
// boxes (SystemBoxes); the clock and the one alarm the game's clock sets
// (a SetTimer timer), mouse capture and the pointer are its own.
class TForm1 final : public tamblo::window::FormHost {
public:
    // Creates the window from its definition, hidden, and last runs
    // FormCreate. Throws tamblo::window::PictureError when a picture cannot
    // be read, std::runtime_error when the system refuses the window. The
    // tap, when given, outlives the window.
    TForm1(HINSTANCE instance, tamblo::window::EventTap* tap);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Hwnd() const { return window_.Hwnd(); }
    tamblo::window::FormCore& Core() { return *core_; }
    const tamblo::Playfield& Field() const { return core_->Field(); }
    void ShowCentred() { window_.ShowCentred(); }
    // What to do when Windows ends the session (log-off, shut-down): the
    // system may end the program right after, without leaving its message
    // loop.
    void OnSessionEnd(std::function<void()> end) { sessionEnd_ = std::move(end); }
    // Ends the program as closing the window does, from wherever it is:
    // every open box closes and every event loop ends.
    void Leave();
    // What to do with a file the player drops on the window (its UTF-8
    // path): the program's to decide (ProgramStart::Dropped).
    void OnFileDropped(std::function<void(const std::string&)> dropped);
    // A new game in the window, heard by `tap`: the core before it goes
    // first (its boxes closed already), then the new one starts.
    tamblo::window::FormCore& NewGame(tamblo::window::EventTap* tap);
    // FormHost
    void Invalidate(tamblo::window::Rect rect) override;
    std::int64_t NowMs() const override;
    bool SetAlarm(std::int64_t atMs) override;
    void CancelAlarm() override;
    void SetPointer(tamblo::window::CursorRules::Shape shape) override;
    void LetGoOfMouse() override;
    void HoldMouse() override;
    bool LeftButtonDown() const override;
    void OpenBox(tamblo::window::BoxId id, tamblo::window::BoxKind kind, std::string_view text, bool held) override;
    void CloseBox(tamblo::window::BoxId id) override;
    void SetBoxHeld(tamblo::window::BoxId id, bool held) override;
    void ShowReplay(const tamblo::window::ReplayView& view) override;

private:
    static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ApplyPointer() const;
    void AlarmRang(WPARAM generation);
    void Mouse(UINT message, WPARAM wParam, LPARAM lParam);
    void FilesDropped(HDROP drop);

    tamblo::window::DpiWindow window_;
    tamblo::window::FramePainter painter_;
    tamblo::window::SystemBoxes boxes_;
    WPARAM alarmGeneration_ = 0;  // an alarm posted for at once rings only if still current
    tamblo::window::CursorRules::Shape pointer_ = tamblo::window::CursorRules::Shape::Arrow;
    std::function<void()> sessionEnd_;
    std::function<void(const std::string&)> fileDropped_;
    bool timerResolutionRaised_ = false;
    // Made and started at the end of the constructor, reset first in the
    // destructor: all it uses stands as long as it does.
    std::optional<tamblo::window::FormCore> core_;
};
