// SPDX-License-Identifier: MIT
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/event_tap.h"
#include "core/form_core.h"
#include "core/form_host.h"
#include "qt/pictures.h"

namespace tamblo::window {
class GameBox;
}

// The game window on Qt. FormCore holds the game and decides what happens;
// this class turns Qt's events into FormCore's calls and does what FormCore
// asks of the platform: the time and one alarm, repaints, message boxes, the pointer.
class TForm1 : public QWidget, public tamblo::window::FormHost {
    Q_OBJECT

public:
    // Builds the window from its definition and, last, runs FormCreate.
    // A tap, when given, hears every event of the game (and may drive it)
    // from FormCreate on; it outlives the window.
    explicit TForm1(QWidget* parent = nullptr, tamblo::window::EventTap* tap = nullptr);
    ~TForm1() override;

    tamblo::window::FormCore& Core() { return *core_; }
    const tamblo::Playfield& Field() const { return core_->Field(); }
    // For tests and tools that set up a game: change the playfield, then
    // ShowChanges() to repaint what moved.
    tamblo::Playfield& Field() { return core_->Field(); }
    void ShowChanges() { core_->ShowChanges(); }
    const tamblo::window::WindowServices& Services() const { return core_->Services(); }
    tamblo::window::WindowServices& Services() { return core_->Services(); }
    // Whether the game's clock runs timer n.
    bool TimerRunning(int n) const { return core_->Clock().Running(n); }
    // The one alarm the game's clock sets.
    const QTimer& Alarm() const { return alarm_; }

    // FormHost
    void Invalidate(tamblo::window::Rect box) override;
    std::int64_t NowMs() const override;
    bool SetAlarm(std::int64_t atMs) override;
    void CancelAlarm() override;
    void Ticked(int n) override;
    void SetPointer(tamblo::window::CursorRules::Shape shape) override;
    void LetGoOfMouse() override;
    void HoldMouse() override;
    bool LeftButtonDown() const override;
    void OpenBox(tamblo::window::BoxId id, tamblo::window::BoxKind kind, std::string_view text, bool held) override;
    void CloseBox(tamblo::window::BoxId id) override;
    void SetBoxHeld(tamblo::window::BoxId id, bool held) override;
    void ShowReplay(const tamblo::window::ReplayView& view) override;

    // Ends the program as closing the window does, from wherever it is.
    void Leave();
    // A new game in the window, heard by `tap`: the core before it goes
    // first (its boxes closed already), then the new one starts.
    tamblo::window::FormCore& NewGame(tamblo::window::EventTap* tap);

signals:
    // The player dropped a file on the window: what it means is the
    // program's to decide (ProgramStart::Dropped).
    void FileDropped(const std::string& path);
    // After the handler of timer n has run: for measuring, and for tests.
    void TimerFired(int n);
    // Leave() was called.
    void Leaving();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Draw(QPainter& painter, const tamblo::window::DrawStep& step) const;
    void DrawTextStep(QPainter& painter, const tamblo::window::DrawStep& step) const;
    tamblo::window::GameBox* BoxWidget(tamblo::window::BoxId id) const;

    QElapsedTimer clock_;
    QTimer alarm_;
    // The widget of each open box, innermost last.
    std::vector<std::pair<tamblo::window::BoxId, tamblo::window::GameBox*>> boxes_;
    tamblo::window::Pictures pictures_;
    // Made and started at the end of the constructor, reset first in the
    // destructor: all it uses stands as long as it does.
    std::optional<tamblo::window::FormCore> core_;
};
