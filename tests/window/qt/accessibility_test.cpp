// SPDX-License-Identifier: MIT
// What a screen reader finds in the window and in its message boxes, read
// through Qt's accessibility interfaces as an assistive tool reads them.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "box_watch.h"
#include "qt/main.h"
#include "core/replay_view.h"
#include "core/window_definition.h"

namespace {

QString Read(QWidget* widget, QAccessible::Text kind)
{
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    return reader ? reader->text(kind) : QString();
}

QAccessible::Role RoleOf(QWidget* widget)
{
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(widget);
    return reader ? reader->role() : QAccessible::NoRole;
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    // The window is a frame named as its caption, and says how it plays
    // without a mouse: nothing else in it can be read.
    void theWindowSaysWhatItIsAndHowItPlays()
    {
        QCOMPARE(Read(form.get(), QAccessible::Name), QString::fromUtf8(tamblo::window::Caption));
        QCOMPARE(RoleOf(form.get()), QAccessible::Window);
        const QString description = Read(form.get(), QAccessible::Description);
        for (const char* words : {"arcade game", "arrow keys", "Enter launches the ball", "Esc"})
            QVERIFY2(description.contains(QString::fromUtf8(words)), qPrintable(description));
        QVERIFY(RoleOf(form.get()) != QAccessible::NoRole);
    }

    // During a replay the window's description says where it stands and
    // follows each change (a pause, a tick on); the name stays the caption,
    // and the end of the replay brings back the words on how the game plays.
    // (Qt delivers the event that goes with it only to an active platform
    // bridge, which a test without a session bus does not have: the event is
    // checked through AT-SPI by tools/atspi-check.sh.)
    void aReplayIsFollowedThroughTheDescription()
    {
        const QString howItPlays = Read(form.get(), QAccessible::Description);
        tamblo::window::ReplayView view{true, 33'250, 78'000, tamblo::window::RecordedSpeed, false};
        QStringList descriptions;
        for (const auto& [paused, atMs] : {std::pair{false, 33'250}, std::pair{true, 33'250}, std::pair{true, 33'270}}) {
            view.paused = paused;
            view.atMs = atMs;
            form->ShowReplay(view);
            const QString description = Read(form.get(), QAccessible::Description);
            QVERIFY2(description.contains(QString::fromStdString(tamblo::window::ReplayStatus(view))),
                     qPrintable(description));
            QCOMPARE(Read(form.get(), QAccessible::Name), QString::fromUtf8(tamblo::window::Caption));
            descriptions << description;
        }
        QVERIFY2(descriptions[1].contains("paused") && descriptions[2].contains("0:33.270"),
                 qPrintable(descriptions.join(" | ")));
        view.replaying = false;
        form->ShowReplay(view);
        QCOMPARE(Read(form.get(), QAccessible::Description), howItPlays);
    }

    // A game's end opens a box: its caption is its name, its message its
    // description, and it is read out as an alert.
    void aBoxReadsAsItsCaptionAndMessage()
    {
        QTest::keyClick(form.get(), Qt::Key_Return);
        form->Field().BallOriginY = 500;
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());

        QCOMPARE(Read(box, QAccessible::Name), QString("Tamblo"));
        QCOMPARE(Read(box, QAccessible::Description), box->text());
        QCOMPARE(Read(box, QAccessible::Value), box->text());
        QVERIFY2(!box->text().isEmpty(), "the box has a message");
        QCOMPARE(RoleOf(box), QAccessible::AlertMessage);
    }

    // A screen reader presses a button through its action, which no modal
    // box stops: pressed on the OK of a box under a newer one, it answers a
    // box the game does not close yet, and the box stays.
    void aPressOnTheOkOfABoxUnderANewerOneLeavesItOpen()
    {
        using tamblo::testing::ActiveBox;
        QTest::keyClick(form.get(), Qt::Key_Return);
        form->Field().BallOriginY = 500;
        QTRY_VERIFY(ActiveBox());
        const QPointer<QMessageBox> first = ActiveBox();
        tamblo::Playfield& pf = form->Field();
        pf.Image2.Left = pf.Board.Left;
        pf.Image2.Top = pf.Board.Top - pf.Image2.Height - 5;
        pf.Timer4.SetEnabled(true);
        QTRY_VERIFY(ActiveBox() && ActiveBox() != first);

        QAbstractButton* ok = first->buttons().first();
        QVERIFY(ok->isEnabled());
        QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(ok)->actionInterface();
        QVERIFY(actions);
        QSignalSpy pressed(ok, &QAbstractButton::clicked);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(pressed.count(), 1);
        QCOMPARE(form->Core().OpenNotices(), 2);
        QVERIFY(first && first->isVisible());

        // The newest box's OK closes it, then the first's.
        for (int open = 2; open > 0; --open) {
            QTRY_VERIFY(ActiveBox());
            tamblo::testing::PressOn(ActiveBox(), Qt::Key_Return);
            QTRY_COMPARE(form->Core().OpenNotices(), open - 1);
        }
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
