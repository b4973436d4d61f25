// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include "event_tap.h"
#include "mouse_router.h"
#include "pictures.h"
#include "rules.h"
#include "timer_bank.h"
#include "window_port.h"

// The game window. It owns the playfield, drives the five timers from it,
// paints it, and passes the player's keys and mouse on to the game.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the window from its definition and, last, runs FormCreate.
    // A tap, when given, hears every event of the game (and may drive it)
    // from FormCreate on; it outlives the window.
    explicit TForm1(QWidget* parent = nullptr, tamblo::window::EventTap* tap = nullptr);

    const tamblo::Playfield& Field() const { return pf_; }
    // For tests and tools that set up a game: change the playfield, then
    // ShowChanges() to repaint what moved.
    tamblo::Playfield& Field() { return pf_; }
    void ShowChanges();
    const tamblo::window::WindowPort& Port() const { return port_; }
    tamblo::window::WindowPort& Port() { return port_; }
    bool TimerRunning(int n) const { return timers_.IsRunning(n); }
    const QTimer& QtTimer(int n) const { return timers_.At(n); }

    // Called as a message box is about to open: shows what has changed so far
    // and lets go of the mouse.
    void PrepareForNotice();
    // Called once the last open message box has closed.
    void NoticeClosed();

    // Hands an event to its handler as the platform would: how a replay
    // plays the game.
    void Deliver(const tamblo::recording::GameEvent& event);
    // The real timers take over from a replay.
    void ResumeTimers();
    // An error box over the window.
    void ReportError(const char* text);

signals:
    // After the handler of timer n has run: for measuring, and for tests.
    void TimerFired(int n);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the screen shows: compared after each handler to repaint only what moved.
    struct Shown {
        tamblo::Sprite board, ball, target, flame;
        std::int32_t bar = 0;
    };

    void Timer(int n);
    template <typename Handler> void Run(Handler&& handler);
    void ShowSpriteChange(const tamblo::Sprite& before, const tamblo::Sprite& now);
    bool PlayerHeld() const { return tap_ && tap_->Drives(); }
    void LetGoOfTheMouse();
    void LearnButtons(Qt::MouseButtons held);
    tamblo::window::Surface SurfaceAt(QPoint point) const;

    void PaintPictures(QPainter& painter) const;
    void PaintBottomBar(QPainter& painter) const;

    tamblo::Playfield pf_;
    tamblo::window::EventTap* tap_;
    tamblo::window::WindowPort port_;
    tamblo::window::MouseRouter router_;
    tamblo::window::TimerBank timers_;
    tamblo::window::Pictures pictures_;
    QString address_;  // the maker's, on the bottom bar
    Shown shown_;
};
