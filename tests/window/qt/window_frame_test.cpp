// SPDX-License-Identifier: MIT
// What the game window asks of a window manager: a fixed size, no maximise
// button, and on Windows the fixed-size dialog frame, which no window
// manager here can show.
#include <QtTest>

#include "qt/main.h"
#include "core/window_definition.h"

class WindowFrameTest : public QObject {
    Q_OBJECT

private slots:
    void FixedSizeWithoutMaximise();
};

void WindowFrameTest::FixedSizeWithoutMaximise()
{
    const TForm1 form;
    const QSize client(tamblo::window::ClientWidth, tamblo::window::ClientHeight);
    QCOMPARE(form.minimumSize(), client);
    QCOMPARE(form.maximumSize(), client);
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
}

QTEST_MAIN(WindowFrameTest)
#include "window_frame_test.moc"
