// SPDX-License-Identifier: MIT
// A minute of the real game, on its real timers, played by random input from
// a fixed seed: pointer moves inside and outside the window, presses and
// releases of every mouse button, the wheel, keys, and message boxes closed
// by Enter, Esc or Space or left open long enough for the next to nest over
// them. Built to run under the sanitizers, which judge what it stirs up; it
// checks that the game is still whole and running at the end.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <random>

#include "qt/main.h"

using namespace tamblo;

namespace {

constexpr unsigned Seed = 9;

int SoakSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("TAMBLO_SOAK_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 60;
}

// Plays from a timer of its own, so that it goes on playing inside the
// message boxes' event loops.
class RandomPlayer : public QObject {
public:
    explicit RandomPlayer(TForm1& form) : form_(form)
    {
        connect(&timer_, &QTimer::timeout, this, &RandomPlayer::Act);
        timer_.start(100);
    }

    // From now on, only close boxes, at once.
    void Finish() { finishing_ = true; }

    int boxesSeen = 0;
    int deepestNesting = 0;
    int actions = 0;

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    // At a player's pace, a few actions a second: launching the ball much
    // more often would keep it from ever falling.
    void Act()
    {
        timer_.setInterval(50 + Below(400));
        deepestNesting = std::max(deepestNesting, form_.Core().OpenNotices());
        if (QWidget* box = QApplication::activeModalWidget())
            HandleBox(box);
        else if (!finishing_)
            PlayOnce();
    }

    // Each box stays open a while: mostly briefly, sometimes for long
    // enough that a landing flame opens another over it.
    void HandleBox(QWidget* box)
    {
        if (box != box_) {
            box_ = box;
            ++boxesSeen;
            const int holdMs = Below(10) < 5 ? Below(3000) : Below(10) < 6 ? 3000 + Below(12000) : 15000 + Below(15000);
            closeAt_ = clock_.elapsed() + holdMs;
        }
        if (!finishing_ && clock_.elapsed() < closeAt_)
            return;
        static constexpr std::array<Qt::Key, 3> Closers = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space};
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Closers[static_cast<std::size_t>(Below(3))]);
    }

    QPoint Anywhere() { return {Below(500) - 65, Below(500) - 55}; }
    QPoint Inside() { return {Below(form_.width()), Below(form_.height())}; }

    void PlayOnce()
    {
        static constexpr std::array<Qt::MouseButton, 7> Buttons = {
            Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton,
            Qt::ForwardButton, Qt::ExtraButton3, Qt::ExtraButton4};
        static constexpr std::array<Qt::Key, 10> Keys = {
            Qt::Key_Left, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return,
            Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Up, Qt::Key_A};
        ++actions;
        switch (Below(20)) {
        case 0: case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9:
            QTest::mouseMove(&form_, Inside());
            break;
        case 10: case 11: QTest::mouseMove(&form_, Anywhere()); break;
        case 12: case 13: ToggleButton(Buttons[static_cast<std::size_t>(Below(7))]); break;
        case 14: QTest::mouseDClick(&form_, Buttons[static_cast<std::size_t>(Below(7))], {}, Inside()); break;
        case 15: Wheel(); break;
        default: QTest::keyClick(&form_, Keys[static_cast<std::size_t>(Below(10))]); break;
        }
    }

    // Presses a button, or releases it if it is down, so that drags happen
    // and a button can stay down across a box.
    void ToggleButton(Qt::MouseButton button)
    {
        const QPoint at = Below(4) == 0 ? Anywhere() : Inside();
        if (held_ & button) {
            held_ &= ~button;
            QTest::mouseRelease(&form_, button, {}, at);
        } else {
            held_ |= button;
            QTest::mousePress(&form_, button, {}, at);
        }
    }

    void Wheel()
    {
        const QPointF at = Inside();
        QWheelEvent wheel(at, form_.mapToGlobal(at), {}, {0, Below(2) ? 120 : -120}, held_, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&form_, &wheel);
    }

    TForm1& form_;
    QTimer timer_;
    QElapsedTimer clock_ = [] { QElapsedTimer c; c.start(); return c; }();
    std::mt19937 random_{Seed};
    Qt::MouseButtons held_;
    QWidget* box_ = nullptr;
    qint64 closeAt_ = 0;
    bool finishing_ = false;
};

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void aMinuteOfRandomPlayLeavesTheGameWholeAndRunning()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        RandomPlayer player(form);

        QTest::qWait(SoakSeconds() * 1000);
        player.Finish();
        QTRY_COMPARE_WITH_TIMEOUT(form.Core().OpenNotices(), 0, 10000);
        qInfo("%d actions, %d message boxes, nested up to %d deep", player.actions, player.boxesSeen,
              player.deepestNesting);
        QVERIFY2(player.boxesSeen > 0, "the random play never ended a game");

        // Whole: the playfield is one the rules can reach.
        const Playfield& pf = form.Field();
        QVERIFY(0 <= pf.Panel2.Width && pf.Panel2.Width <= 370 && pf.Panel2.Width % 10 == 0);
        QVERIFY(50 <= pf.Image1.Left && pf.Image1.Left <= 242);
        QVERIFY(50 <= pf.Image1.Top && pf.Image1.Top <= 200);
        QVERIFY(0 <= pf.BallAngle && pf.BallAngle < 360);
        // Running: the skull's timer still ticks.
        QSignalSpy ticks(&form, &TForm1::TimerFired);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 5, 5000);
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
