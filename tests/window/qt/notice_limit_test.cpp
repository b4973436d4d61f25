// SPDX-License-Identifier: MIT
// Message boxes left open while the game goes on losing balls under them:
// the window opens them one over another up to the game's limit and no
// further, and the game carries on beneath the deepest.
#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "qt/main.h"

using namespace tamblo;

namespace {

// The message boxes on screen.
int VisibleBoxes()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](const QWidget* w) {
        return w->isVisible() && qobject_cast<const QMessageBox*>(w) != nullptr;
    }));
}

// Sends the ball off from below the bottom edge: the ball's timer, running
// under whatever boxes are open, loses it on its next tick. The player's
// keys do not reach the game while a box is open, so this sets the game up
// directly.
void LoseTheBall(TForm1& form)
{
    Playfield& pf = form.Field();
    pf.Panel2.Width = 120;
    LaunchBall(pf);
    pf.BallOriginY = 500;
    form.ShowChanges();
}

}  // namespace

class NoticeLimitTest : public QObject {
    Q_OBJECT

private slots:
    void boxesStopOpeningAtTheLimitAndTheGameGoesOn()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QSignalSpy ticks(&form, &TForm1::TimerFired);

        enum class Stage { Nesting, AtTheLimit, Closing, Done } stage = Stage::Nesting;
        int deepest = 0;
        int mostBoxes = 0;
        int endingsAtTheLimit = 0;
        int skullStepsAtTheLimit = 0;
        bool ballOut = false;
        QStringList faults;
        // Runs every millisecond in whichever box's event loop is innermost.
        QTimer driver;
        driver.setInterval(1);
        connect(&driver, &QTimer::timeout, [&] {
            const int open = form.Core().OpenNotices();
            const Playfield& pf = form.Field();
            deepest = std::max(deepest, open);
            mostBoxes = std::max(mostBoxes, VisibleBoxes());
            switch (stage) {
            case Stage::Nesting:
                // Each lost ball opens a box over the ones already open.
                if (open == MaxOpenNotices) {
                    stage = Stage::AtTheLimit;
                    ticks.clear();
                } else if (!form.TimerRunning(1)) {
                    LoseTheBall(form);
                }
                break;
            case Stage::AtTheLimit:
                if (form.TimerRunning(1))
                    break;  // the ball is still on its way out
                if (ballOut) {
                    // The game ended without a box: the ball and the flame
                    // stopped, the bar refilled, the flame put away.
                    ++endingsAtTheLimit;
                    if (pf.Panel2.Width != FullStrength || pf.Image2.Visible || form.TimerRunning(4)
                        || open != MaxOpenNotices)
                        faults << QString("ending %1 at the limit: bar %2, %3 open")
                                      .arg(endingsAtTheLimit).arg(pf.Panel2.Width).arg(open);
                    ballOut = false;
                }
                if (endingsAtTheLimit < 5) {
                    LoseTheBall(form);
                    ballOut = true;
                } else {
                    skullStepsAtTheLimit = static_cast<int>(
                        std::count_if(ticks.begin(), ticks.end(), [](const auto& t) { return t.at(0).toInt() == 2; }));
                    stage = Stage::Closing;
                }
                break;
            case Stage::Closing:
                // The player comes back and closes them all.
                if (open == 0) {
                    stage = Stage::Done;
                    driver.stop();
                } else if (QWidget* box = QApplication::activeModalWidget()) {
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
                }
                break;
            case Stage::Done:
                break;
            }
        });
        driver.start();
        QTRY_VERIFY_WITH_TIMEOUT(stage == Stage::Done, 60000);

        QCOMPARE(faults, QStringList());
        QCOMPARE(deepest, MaxOpenNotices);
        QCOMPARE(mostBoxes, MaxOpenNotices);
        QCOMPARE(endingsAtTheLimit, 5);
        QVERIFY(skullStepsAtTheLimit > 0);  // the skull wandered on under the boxes
        QCOMPARE(VisibleBoxes(), 0);
        QVERIFY(form.isVisible());
        QVERIFY(form.TimerRunning(2) && form.TimerRunning(3) && form.TimerRunning(5));

        // The count is back to nought: the next lost ball opens a box again.
        bool reopened = false;
        QTimer::singleShot(0, [&] { LoseTheBall(form); });
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (form.Core().OpenNotices() == 1 && VisibleBoxes() == 1) {
                reopened = true;
                QWidget* box = QApplication::activeModalWidget();
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        });
        closer.start(1);
        QTRY_VERIFY(reopened);
        QTRY_COMPARE(form.Core().OpenNotices(), 0);
    }
};

QTEST_MAIN(NoticeLimitTest)
#include "notice_limit_test.moc"
