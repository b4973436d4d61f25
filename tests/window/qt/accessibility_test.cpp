// SPDX-License-Identifier: MIT
// What a screen reader finds in the window and in its message boxes, read
// through Qt's accessibility interfaces as an assistive tool reads them.
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <memory>

#include "main.h"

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

    // The window is named after the game, and says how it plays without a
    // mouse: nothing else in it can be read.
    void theWindowSaysWhatItIsAndHowItPlays()
    {
        QCOMPARE(Read(form.get(), QAccessible::Name), QString("Tamblo"));
        const QString description = Read(form.get(), QAccessible::Description);
        for (const char* words : {"arcade game", "arrow keys", "Enter launches the ball", "Esc"})
            QVERIFY2(description.contains(QString::fromUtf8(words)), qPrintable(description));
        QVERIFY(RoleOf(form.get()) != QAccessible::NoRole);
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
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
