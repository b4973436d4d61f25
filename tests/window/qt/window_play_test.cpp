// SPDX-License-Identifier: MIT
// The game window in play: what the repaint path leaves on the screen, the
// real timers behind the game's, and the mouse in the awkward moments (a
// button held while a message comes and goes, a release the window never
// sees, side buttons, double-clicks).
#include <QAbstractButton>
#include <QBackingStore>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "box_watch.h"
#include "qt/main.h"

using namespace tamblo;

namespace {

using tamblo::testing::WhenBoxOpens;

// Closes every message that opens while it lives (a ball that falls during
// play must not leave the test waiting on a box).
class BoxCloser {
public:
    BoxCloser()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                ++closed_;
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        });
        poll_.start(5);
    }

    int Closed() const { return closed_; }

private:
    QTimer poll_;
    int closed_ = 0;
};

// A test that fails can leave the game running into a message nobody closes
// (a flame lands ten seconds in): any box still open after a second is closed,
// so that the failure is reported instead of the run hanging.
class StrayBoxCloser {
public:
    StrayBoxCloser()
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box || box != seen_) {
                seen_ = box;
                polls_ = 0;
            } else if (++polls_ >= 10) {
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        });
        poll_.start(100);
    }

private:
    QTimer poll_;
    QPointer<QWidget> seen_;
    int polls_ = 0;
};


}  // namespace

class WindowPlayTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    QWindow* window = nullptr;
    std::unique_ptr<StrayBoxCloser> strayBoxes;

    // A mouse event as the windowing system reports it, with the buttons it
    // says are held. Unlike QTest's own, it can tell of a button that went up
    // somewhere else, and its close timestamps let two presses make a
    // double-click.
    void SendMouse(QEvent::Type type, QPoint pos, Qt::MouseButtons held, Qt::MouseButton button = Qt::NoButton)
    {
        QTest::lastMouseTimestamp += 1;
        qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), held, button, type, {},
                            QTest::lastMouseTimestamp);
        QTestPrivate::qtestMouseButtons = held;
        QCoreApplication::processEvents();
    }

    void DropTheBall()
    {
        QTest::keyClick(form.get(), Qt::Key_Return);
        form->Field().BallOriginY = 500;
    }

    // Lets a few ticks go by; whatever reached the game has then arrived.
    void Settle() { QTest::qWait(30); }

    // Real play: the paddle follows the mouse, a click launches the ball,
    // the skull steps into its way and is hit (the bar shrinks), the skull
    // drops a flame that falls, and the paddle moves on alone.
    void Play()
    {
        Playfield& pf = form->Field();
        QTest::mouseMove(window, QPoint(40, 300));
        QTest::mouseMove(window, QPoint(120, 300));
        QTRY_COMPARE(pf.Board.Left, 120);
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(120, 300));
        QVERIFY(pf.Timer1.Enabled());
        pf.Image1.Left = pf.Ball.Left + 12;
        pf.Image1.Top = pf.Ball.Top - 100;
        form->ShowChanges();
        const Sprite skull = pf.Image1;
        QTRY_VERIFY(pf.Panel2.Width < 370);
        Timer5Timer(pf);  // what the ten-second tick does
        form->ShowChanges();
        const std::int32_t dropped = pf.Image2.Top;
        QTest::mouseMove(window, QPoint(20, 300));
        QTRY_VERIFY(pf.Image2.Top >= dropped + 20);
        QVERIFY(pf.Image1.Left != skull.Left || pf.Image1.Top != skull.Top);
        QCOMPARE(pf.Board.Left, 20);
    }

    void StopTheClock()
    {
        for (int n = 1; n <= Playfield::TimerCount; ++n)
            form->Field().TimerAt(n).SetEnabled(false);
        Settle();
    }

    // The window's contents as the repaint path left them, in device pixels.
    // QScreen::grabWindow() reads the platform's copy of the window; the
    // offscreen platform measures that copy in logical pixels, so at a pixel
    // ratio above 1 it hands back only the top-left part. The backing store it
    // reads from holds the whole window.
    QImage OnScreen() const
    {
        const QImage shot = form->screen()->grabWindow(form->winId()).toImage();
        return shot.convertToFormat(QImage::Format_RGB32);
    }

    QImage InBackingStore() const
    {
        QPaintDevice* device = form->backingStore()->paintDevice();
        if (device->devType() != QInternal::Image)
            return {};
        return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
    }

    // Where two pictures differ, as a rectangle; empty when they are equal.
    static QRect Difference(const QImage& left, const QImage& fresh)
    {
        QRect differs;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x)
                if (left.pixel(x, y) != fresh.pixel(x, y))
                    differs |= QRect(x, y, 1, 1);
        return differs;
    }

    // The screen must hold exactly what a fresh rendering of the playfield
    // shows: a trail left behind, a bar not redrawn or a missed repaint each
    // leave pixels that differ.
    void RequireScreenMatchesAFreshRendering(const char* what)
    {
        const QImage fresh = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = form->devicePixelRatioF();
        struct Source {
            const char* name;
            QImage image;
        };
        const Source sources[] = {{"grabWindow", OnScreen()}, {"backing store", InBackingStore()}};
        for (const Source& source : sources) {
            QVERIFY2(!source.image.isNull(), source.name);
            QVERIFY2(source.image.width() <= fresh.width() && source.image.height() <= fresh.height(),
                     source.name);
            const QRect differs = Difference(source.image, fresh.copy(source.image.rect()));
            if (!differs.isEmpty()) {
                const QString stem = QDir::temp().filePath(
                    QString("tamblo-%1-%2-%3").arg(QCoreApplication::applicationPid()).arg(what).arg(ratio));
                source.image.save(stem + "-screen.png");
                fresh.save(stem + "-fresh.png");
                QFAIL(qPrintable(QString("%1 after %2: the screen differs from a fresh rendering in "
                                         "device pixels (%3, %4) to (%5, %6); see %7-*.png")
                                     .arg(source.name, what)
                                     .arg(differs.left()).arg(differs.top())
                                     .arg(differs.right()).arg(differs.bottom())
                                     .arg(stem)));
            }
        }
        // At a ratio of 1 grabWindow covers the whole window on its own.
        if (ratio == 1.0)
            QCOMPARE(OnScreen().size(), fresh.size());
        QCOMPARE(InBackingStore().size(), fresh.size());
    }

private slots:
    void init()
    {
        strayBoxes = std::make_unique<StrayBoxCloser>();
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        window = form->windowHandle();
    }

    // Whatever a test left held goes up, so the next one starts clean.
    void cleanup()
    {
        const Qt::MouseButtons held = QGuiApplication::mouseButtons();
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton})
            if (held & button)
                SendMouse(QEvent::MouseButtonRelease, QPoint(300, 300),
                          QGuiApplication::mouseButtons() & ~Qt::MouseButtons(button), button);
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
        form.reset();
        strayBoxes.reset();
    }

    void theScreenShowsThePlayfieldAfterPlay()
    {
        BoxCloser closer;
        Play();
        if (QTest::currentTestFailed())
            return;
        StopTheClock();
        RequireScreenMatchesAFreshRendering("play");
    }

    void theScreenShowsTheRefilledBarAfterAGameEnds()
    {
        BoxCloser closer;
        Play();
        if (QTest::currentTestFailed())
            return;
        const int closed = closer.Closed();
        DropTheBall();
        QTRY_VERIFY(closer.Closed() > closed);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        QCOMPARE(form->Field().Panel2.Width, 370);
        QVERIFY(!form->Field().Image2.Visible);
        StopTheClock();
        RequireScreenMatchesAFreshRendering("game-over");
    }

    // One precise single-shot alarm carries every timer: it is set for the
    // first tick due, and follows the game's timers as they switch.
    void theAlarmIsSetForTheFirstTickDueAndFollowsTheGamesTimers()
    {
        Playfield& pf = form->Field();
        const QTimer& alarm = form->Alarm();
        QCOMPARE(alarm.timerType(), Qt::PreciseTimer);
        QVERIFY(alarm.isSingleShot());
        QVERIFY(alarm.isActive());
        for (int n = 1; n <= Playfield::TimerCount; ++n)
            QCOMPARE(form->TimerRunning(n), n == 2 || n == 3 || n == 5);
        // In play: a launch starts Timer1, a drop Timer4, a game's end stops both.
        QTest::keyClick(window, Qt::Key_Return);
        QVERIFY(form->TimerRunning(1));
        QVERIFY(alarm.remainingTime() <= static_cast<int>(pf.Timer1.Interval()));
        Timer5Timer(pf);
        QVERIFY(form->TimerRunning(4));
        bool checked = false;
        WhenBoxOpens([&](QMessageBox*) {
            QVERIFY(!form->TimerRunning(1));
            QVERIFY(!form->TimerRunning(4));
            QVERIFY(form->TimerRunning(2) && form->TimerRunning(3) && form->TimerRunning(5));
            checked = true;
        });
        pf.BallOriginY = 500;
        QTRY_VERIFY(checked);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
    }

    // A copy of the playfield is not the game: switching its timers must not
    // start or stop the window's.
    void aCopyOfThePlayfieldDrivesNoTimerOfTheWindows()
    {
        Playfield copy = form->Field();
        copy.Timer1.SetEnabled(true);
        copy.Timer2.SetEnabled(false);
        QVERIFY(!form->TimerRunning(1));
        QVERIFY(form->TimerRunning(2));
        Playfield assigned;
        assigned = form->Field();
        assigned.Timer4.SetEnabled(true);
        QVERIFY(!form->TimerRunning(4));
    }

    void theSecondPressOfADoubleClickLaunches()
    {
        // The first press lands on the paddle and launches nothing; the
        // paddle moves away and the second press finds the bare surface.
        const QPoint point(60, 370);
        SendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, point, Qt::NoButton, Qt::LeftButton);
        QVERIFY(!form->Field().Timer1.Enabled());
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(form->Field().Board.Left, 68);
        SendMouse(QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
        QVERIFY(form->Field().Timer1.Enabled());
        SendMouse(QEvent::MouseButtonRelease, point, Qt::NoButton, Qt::LeftButton);
    }

    void theRightArrowStopsOnceThePaddleReachesTheRightEdge()
    {
        QTest::mouseMove(window, QPoint(255, 250));
        QTRY_COMPARE(form->Field().Board.Left, 255);
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(form->Field().Board.Left, 265);  // its right end at the client width
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(form->Field().Board.Left, 265);
        QCOMPARE(form->Field().Ball.Left, 315);
    }

    // Hold the left button, let the game end, close the box with Enter while
    // still holding: the box took the capture away, so the bottom bar keeps
    // its moves and the bare surface has them again.
    void movesReachTheGameAfterABoxClosedWithTheLeftButtonHeld()
    {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(150, 300));
        QCOMPARE(form->Field().Board.Left, 150);
        bool opened = false;
        WhenBoxOpens([&](QMessageBox*) { opened = true; });
        DropTheBall();
        QTRY_VERIFY(opened);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        QTest::mouseMove(window, QPoint(100, 386));  // over the bottom bar
        Settle();
        QCOMPARE(form->Field().Board.Left, 150);
        QTest::mouseMove(window, QPoint(200, 250));  // over the bare surface
        QTRY_COMPARE(form->Field().Board.Left, 200);
        QTest::mouseMove(window, QPoint(-30, 250));  // outside: no capture any more
        Settle();
        QCOMPARE(form->Field().Board.Left, 200);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(210, 250));
        QTest::mouseMove(window, QPoint(220, 250));
        QTRY_COMPARE(form->Field().Board.Left, 220);
    }

    // A box opened while the window holds the mouse takes it: the player lets
    // go of the button over the box and clicks its OK. Holding the left button
    // through the end of one game leaves the window holding the mouse when the
    // next game ends.
    void theBoxTakesTheMouseFromTheWindowBeforeItOpens()
    {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(150, 300));
        bool opened = false;
        WhenBoxOpens([&](QMessageBox*) { opened = true; });
        DropTheBall();
        QTRY_VERIFY(opened);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        QTest::mouseMove(window, QPoint(160, 300));
        QTRY_COMPARE(form->Field().Board.Left, 160);

        opened = false;
        bool closedByMouse = false;
        WhenBoxOpens([&](QMessageBox* box) {
            QVERIFY(QWidget::mouseGrabber() != form.get());
            QWindow* boxWindow = box->windowHandle();
            QAbstractButton* ok = box->buttons().first();
            const QPoint centre = ok->mapTo(box, ok->rect().center());
            const QPoint global = boxWindow->mapToGlobal(centre);
            qt_handleMouseEvent(boxWindow, centre, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                                {}, ++QTest::lastMouseTimestamp);
            QTestPrivate::qtestMouseButtons = Qt::NoButton;
            QTest::lastMouseTimestamp += 1000;  // no double-click
            const QPointer<QMessageBox> open(box);  // a closed box goes, deleted
            QTest::mouseClick(boxWindow, Qt::LeftButton, {}, centre);
            closedByMouse = !open || !open->isVisible();
            opened = true;
        });
        DropTheBall();
        QTRY_VERIFY(opened);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        QVERIFY(closedByMouse);
        QCOMPARE(form->Field().Board.Left, 160);
    }

    void aCaptureEndsWhenTheWindowLearnsTheButtonIsUp_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("a move with no button held") << 0;
        QTest::newRow("a second left press: the release went unseen") << 1;
        QTest::newRow("the window lost activation") << 2;
    }

    // Left press on the bare surface, then the release happens where the
    // window cannot see it: the capture must end all the same, so that moves
    // over the bottom bar stop moving the paddle.
    void aCaptureEndsWhenTheWindowLearnsTheButtonIsUp()
    {
        QFETCH(int, how);
        Playfield& pf = form->Field();
        const QPoint bar(100, 386);
        SendMouse(QEvent::MouseButtonPress, QPoint(150, 300), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(pf.Board.Left, 150);
        SendMouse(QEvent::MouseMove, QPoint(-20, 300), Qt::LeftButton);  // the drag goes on outside
        QCOMPARE(pf.Board.Left, -20);
        Qt::MouseButtons held = Qt::LeftButton;
        if (how == 0) {
            held = Qt::NoButton;
        } else if (how == 1) {
            SendMouse(QEvent::MouseButtonPress, bar, Qt::LeftButton, Qt::LeftButton);
        } else {
            QWidget elsewhere;
            elsewhere.setGeometry(400, 0, 100, 100);
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QVERIFY(!form->isActiveWindow());
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
        }
        SendMouse(QEvent::MouseMove, bar, held);
        QCOMPARE(pf.Board.Left, -20);
        SendMouse(QEvent::MouseMove, QPoint(-30, 300), held);
        QCOMPARE(pf.Board.Left, -20);
        SendMouse(QEvent::MouseMove, QPoint(180, 250), held);
        // A second left press over the bar captured the mouse for the bar.
        QCOMPARE(pf.Board.Left, how == 1 ? -20 : 180);
    }

    void sideButtonsDoNothing_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("back") << int(Qt::BackButton);
        QTest::newRow("forward") << int(Qt::ForwardButton);
        QTest::newRow("task") << int(Qt::TaskButton);
        QTest::newRow("extra 4") << int(Qt::ExtraButton4);
    }

    void sideButtonsDoNothing()
    {
        QFETCH(int, code);
        const auto button = Qt::MouseButton(code);
        const Sprite& skull = form->Field().Image1;
        const QPoint onSkull(skull.Left + 10, skull.Top + 10);
        SendMouse(QEvent::MouseButtonPress, QPoint(200, 250), button, button);  // bare surface
        QVERIFY(!form->Field().Timer1.Enabled());
        SendMouse(QEvent::MouseMove, QPoint(100, 386), button);  // no capture: the bar keeps it
        QCOMPARE(form->Field().Board.Left, 200);
        SendMouse(QEvent::MouseButtonRelease, QPoint(100, 386), Qt::NoButton, button);
        SendMouse(QEvent::MouseButtonPress, onSkull, button, button);  // a picture captures nothing either
        SendMouse(QEvent::MouseMove, QPoint(150, 250), button);
        QCOMPARE(form->Field().Board.Left, 150);
        SendMouse(QEvent::MouseButtonRelease, QPoint(150, 250), Qt::NoButton, button);
        QVERIFY(!form->Field().Timer1.Enabled());
    }
};

QTEST_MAIN(WindowPlayTest)
#include "window_play_test.moc"
