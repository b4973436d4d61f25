// SPDX-License-Identifier: MIT
// The game window, driven as a player drives it, on Qt's offscreen platform.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "box_watch.h"
#include "qt/main.h"

using namespace tamblo;

namespace {

using tamblo::testing::WhenBoxOpens;

// Pure lime passes, while yellow fails on its red and black on its green, so the label's lime text
// is told from the bar and from what lies past it.
bool Limeish(QColor c)
{
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}

// Every channel must be under 100, so black passes while yellow, lime and the silver background
// (192) all fail.
bool Darkish(QColor c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

// The style of a desktop whose theme gives a dialog's buttons icons, as
// GNOME's and KDE's do.
class ButtonIconsStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Answers 1 for the one hint the icons depend on and passes every other hint to the wrapped
    // style, so nothing else about the look changes.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Allows a rounding difference of one step in each channel; alpha is not compared.
bool Near(QColor actual, int r, int g, int b)
{
    return std::abs(actual.red() - r) <= 1 && std::abs(actual.green() - g) <= 1 && std::abs(actual.blue() - b) <= 1;
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it, also for
// each data row, so every case starts from a fresh form. The helpers under plain "private" are not
// slots and are not run as tests.
class WindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    // Owned by the form, so it is good only from init() to cleanup(). Mouse events go to this
    // window rather than to a widget, which leaves Qt to find the widget under the pointer.
    QWindow* window = nullptr;

    // The window as drawn, one pixel per logical pixel whatever the screen's
    // pixel ratio (nearest-pixel sampling keeps the colours exact).
    QImage Grab()
    {
        const QImage image = form->grab().toImage();
        return image.scaled(form->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }

    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops: QRect(152, 380, 94, 12) covers x 152 to 245 and y 380 to 391. An empty area counts 0.
    int CountPixels(const QImage& image, QRect area, std::function<bool(QColor)> matches)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += matches(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }

    // Writes the width straight into the playfield, without playing any hits; ShowChanges() then
    // brings the form in line with it before a grab.
    void SetBar(int width)
    {
        form->Field().Panel2.Width = width;
        form->ShowChanges();
    }

    // Lets the ball fall out: the next tick of the ball ends the game.
    void DropTheBall()
    {
        QTest::keyClick(form.get(), Qt::Key_Return);
        // Far below the window's 392 rows. The game ends later, from the event loop, so a test
        // sets its WhenBoxOpens handler before calling this and waits afterwards.
        form->Field().BallOriginY = 500;
    }

private slots:
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The handle is null until the native window exists, so it is read only after show().
        window = form->windowHandle();
    }

    // Destroys the form before the next init() builds one; otherwise the old form would still be
    // alive while the new one is constructed.
    void cleanup() { form.reset(); }

    void theWindowIsFixedAndTitled()
    {
        QCOMPARE(form->windowTitle(), QString("Vexmar Tamblo"));
        QCOMPARE(form->size(), QSize(370, 392));
        // Equal minimum and maximum sizes are what keep the player from resizing the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(form->font().pixelSize(), 11);
    }

    // The playfield keeps its 370 x 392 logical pixels; the whole window is
    // drawn at the screen's pixel ratio (the suite also runs at ratio 2).
    void scalesAsAWholeWithThePixelRatio()
    {
        const qreal ratio = form->devicePixelRatioF();
        const QImage image = form->grab().toImage();
        // At ratio 2 the grab is 740 x 784 device pixels.
        QCOMPARE(image.size(), QSize(qRound(370 * ratio), qRound(392 * ratio)));
        QCOMPARE(form->Field().Panel2.Width, form->width());
        // Pointer positions stay in logical pixels at any ratio. The paddle stops at 265 instead
        // of following to 330.
        QTest::mouseMove(window, QPoint(330, 300));
        QTRY_COMPARE(form->Field().Board.Left, 265);
        QCOMPARE(image.pixelColor(qRound(369 * ratio), qRound(385 * ratio)), QColor(0, 0, 0));
    }

    void startsWithAFullBarAndTheBallDocked()
    {
        const Playfield& pf = form->Field();
        QCOMPARE(pf.Panel2.Width, 370);
        QCOMPARE(pf.Ball.Left, 58);
        QCOMPARE(pf.Ball.Top, 355);
        // The ball's timer waits for a launch, and timer 4 is not running at the start either.
        QVERIFY(!form->TimerRunning(1));
        QVERIFY(form->TimerRunning(2) && form->TimerRunning(3) && form->TimerRunning(5));
        QVERIFY(!form->TimerRunning(4));
        QCOMPARE(form->cursor().shape(), Qt::BlankCursor);
    }

    void paintsThePlayfield()
    {
        const QImage image = Grab();
        QCOMPARE(image.pixelColor(300, 300), QColor(192, 192, 192));
        // Red, green and blue of the paddle's rows from the top. Row 10 is the darkest in red, and
        // rows 11 to 14 mirror rows 9 to 6.
        const int rows[15][3] = {{233, 0, 16}, {213, 0, 30}, {191, 0, 47}, {165, 0, 65}, {139, 0, 84},
                                 {112, 0, 103}, {86, 0, 122}, {62, 0, 140}, {41, 0, 155}, {23, 0, 168},
                                 {9, 0, 178},   {23, 0, 168}, {41, 0, 155}, {62, 0, 140}, {86, 0, 122}};
        // Three columns are sampled in each row from y 362 to 376, so a row has to keep its colour
        // from the left end to the right.
        for (int y = 0; y < 15; ++y)
            for (int x : {8, 40, 112}) {
                const QColor c = image.pixelColor(x, 362 + y);
                QVERIFY2(Near(c, rows[y][0], rows[y][1], rows[y][2]),
                         qPrintable(QString("paddle row %1 at x %2: %3").arg(y).arg(x).arg(c.name())));
            }
        // The docked ball at (58, 355): a navy disc whose white corners let the silver through.
        QCOMPARE(image.pixelColor(61, 358), QColor(0, 0, 128));
        QCOMPARE(image.pixelColor(58, 355), QColor(192, 192, 192));
        // The corner opposite (58, 355), six pixels on in both directions.
        QCOMPARE(image.pixelColor(64, 361), QColor(192, 192, 192));
        QCOMPARE(image.pixelColor(60, 355), QColor(0, 0, 128));
        // The skull fills a 79-pixel square at its box's top-left; the box's last row is background.
        const Sprite& skull = form->Field().Image1;
        QCOMPARE(image.pixelColor(skull.Left, skull.Top), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(skull.Left + 40, skull.Top + 79), QColor(192, 192, 192));
        // The full bar spans the window in black.
        QCOMPARE(image.pixelColor(5, 385), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(365, 385), QColor(0, 0, 0));
    }

    void theLimeLabelShrinksAwayWithTheBar_data()
    {
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("limeUpTo");  // no lime text at or right of this x
        // The bar loses 10 pixels a hit, so its right edge is at 370 - 120 = 250, past the label's
        // last column, 245. After 13 hits it is at 240 and cuts off six columns; after 22 it is at
        // 150, left of the label's start at 152.
        QTest::newRow("12 hits: whole") << 12 << 250;
        QTest::newRow("13 hits: cut") << 13 << 240;
        QTest::newRow("22 hits: gone") << 22 << 150;
    }

    void theLimeLabelShrinksAwayWithTheBar()
    {
        QFETCH(int, hits);
        QFETCH(int, limeUpTo);
        SetBar(370 - 10 * hits);
        const QImage image = Grab();
        const auto yellow = [](QColor c) { return c == QColor(255, 255, 0); };
        const QRect label(152, 380, 94, 12);
        const QRect pastBar(limeUpTo, 380, 370 - limeUpTo, 12);
        QCOMPARE(CountPixels(image, pastBar, Limeish), 0);
        // Some yellow must be there, or an area left unpainted would pass the check for no lime.
        QVERIFY(CountPixels(image, pastBar, yellow) > 0);
        // The part of the label that lies on the bar. At 22 hits the two rectangles don't meet, so
        // the intersection is empty and the count is 0.
        const int limeOnBar = CountPixels(image, label & QRect(0, 380, limeUpTo, 12), Limeish);
        if (hits == 12)
            QVERIFY(limeOnBar > 60);
        if (hits == 13) {
            QVERIFY(limeOnBar > 40);
            // Columns 240 to 245, the end of the label that the bar no longer reaches.
            QVERIFY(CountPixels(image, QRect(240, 380, 6, 12), Darkish) > 0);  // the rest, black on yellow
        }
        if (hits == 22) {
            QCOMPARE(CountPixels(image, label, Limeish), 0);
            QVERIFY(CountPixels(image, label, Darkish) > 40);
        }
    }

    void arrowsMoveThePaddleAndEnterLaunches()
    {
        // One key press moves the paddle by 10, from 8 to 18, and the docked ball goes with it,
        // from 58 to 68.
        QTest::keyClick(window, Qt::Key_Right);
        QCOMPARE(form->Field().Board.Left, 18);
        QCOMPARE(form->Field().Ball.Left, 68);
        QTest::keyClick(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Left);
        // Two steps left from 18 give -2: the paddle may go partly past the left edge.
        QCOMPARE(form->Field().Board.Left, -2);
        QTest::keyClick(window, Qt::Key_Up);
        QCOMPARE(form->Field().Board.Left, -2);
        QTest::keyClick(window, Qt::Key_Enter);  // the keypad's Enter
        QVERIFY(form->Field().Timer1.Enabled());
        // The playfield's own flag and the form's running timer are checked separately, as the
        // first has to reach the second.
        QVERIFY(form->TimerRunning(1));
        QTRY_VERIFY(form->Field().BallTicks >= 3);
    }

    void theMouseReachesTheGameOnlyOverTheBareSurface()
    {
        QTest::mouseMove(window, QPoint(200, 250));
        QTRY_COMPARE(form->Field().Board.Left, 200);
        QTest::mouseMove(window, QPoint(220, 370));  // over the paddle itself
        // The paddle is already at 200, so a retrying compare would pass at once; the wait gives a
        // wrongly delivered move time to show.
        QTest::qWait(20);
        QCOMPARE(form->Field().Board.Left, 200);
        QTest::mouseMove(window, QPoint(100, 386));  // over the bottom bar
        QTest::qWait(20);
        QCOMPARE(form->Field().Board.Left, 200);
        // A last move over the bare surface shows that moves still arrive, so the two ignored ones
        // were not simply lost.
        QTest::mouseMove(window, QPoint(330, 300));
        QTRY_COMPARE(form->Field().Board.Left, 265);
    }

    void aPressOnAPictureLaunchesNothing()
    {
        const Sprite& skull = form->Field().Image1;
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(skull.Left + 10, skull.Top + 10));
        QVERIFY(!form->Field().Timer1.Enabled());
        // The right button launches too, and this click proves that the first was ignored for
        // where it landed.
        QTest::mouseClick(window, Qt::RightButton, {}, QPoint(300, 300));
        QVERIFY(form->Field().Timer1.Enabled());
    }

    void aDragFromTheBareSurfaceFollowsThePointerOutside()
    {
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(150, 300));
        // While the button is held, Qt keeps sending moves to the widget that was pressed, even
        // outside the window; the paddle follows to -40.
        QTest::mouseMove(window, QPoint(-40, 300));
        QTRY_COMPARE(form->Field().Board.Left, -40);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(-40, 300));
    }

    void aDragFromAPictureGivesTheGameNothing()
    {
        const Sprite& board = form->Field().Board;
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(board.Left + 5, board.Top + 5));
        QTest::mouseMove(window, QPoint(200, 250));
        QTest::qWait(20);
        // Still the starting position: the picture that took the press also gets the moves until
        // the release, and the form sees none of them.
        QCOMPARE(form->Field().Board.Left, 8);
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 250));
        QTest::mouseMove(window, QPoint(210, 250));
        QTRY_COMPARE(form->Field().Board.Left, 210);
    }

    void theMessageBoxIsModalWhileTheTimersGoOn()
    {
        QSignalSpy ticks(form.get(), &TForm1::TimerFired);
        // A failed QCOMPARE inside the handler returns only from the handler, so this is set on
        // its last line and shows that every check was reached.
        bool checked = false;
        WhenBoxOpens([&](QMessageBox* box) {
            QCOMPARE(box->windowTitle(), QString("Tamblo"));
            QCOMPARE(box->text(), QString("Game Over"));
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->buttons().size(), 1);
            // The button's text may carry an & marking its shortcut key, which is not part of the
            // label.
            QCOMPARE(box->buttons().first()->text().remove('&'), QString("OK"));
            QVERIFY(!form->TimerRunning(1));
            QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(form->Core().OpenNotices(), 1);

            const int before = ticks.count();
            QTRY_VERIFY(ticks.count() >= before + 3);  // the skull goes on
            QTest::keyClick(window, Qt::Key_Right);  // the game takes no input meanwhile
            QTest::mouseMove(window, QPoint(200, 250));
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(200, 250));
            QTest::qWait(30);
            // 8 is the starting position; a key that got through would give 18, a mouse move 200.
            QCOMPARE(form->Field().Board.Left, 8);
            QVERIFY(!form->Field().Timer1.Enabled());
            checked = true;
        });
        DropTheBall();
        QTRY_VERIFY(checked);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        QCOMPARE(form->cursor().shape(), Qt::BlankCursor);
        QCOMPARE(form->Field().Panel2.Width, 370);
    }

    void enterSpaceAndEscapeCloseTheBox_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
    }

    void enterSpaceAndEscapeCloseTheBox()
    {
        QFETCH(int, key);
        bool opened = false;
        // The row's key is handed to WhenBoxOpens to answer the box with.
        WhenBoxOpens([&](QMessageBox*) { opened = true; }, Qt::Key(key));
        DropTheBall();
        // No notice is open before the ball falls either, so the count of 0 below means something
        // only once the box has been seen.
        QTRY_VERIFY(opened);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
    }

    // What Qt's message box would change of the box's look on its own: it
    // fits the box to a short message, too narrow for a title bar to show
    // the caption whole beside its buttons; and on a desktop whose theme
    // gives a dialog's buttons icons it would put one on the OK.
    void theBoxHasRoomForItsCaptionAndAnOkWithoutIcon()
    {
        // Puts the old style back on every way out, including the early return of a failed check.
        // It keeps the name, not a pointer, because setStyle() deletes the style it replaces.
        struct StyleBack {
            QString name = QApplication::style()->name();
            ~StyleBack() { QApplication::setStyle(name); }
        } const style;
        QApplication::setStyle(new ButtonIconsStyle(style.name));
        int width = 0;
        int captionRoom = 0;
        // Starts as true so that the test can't pass on a value that was never measured.
        bool okHasIcon = true;
        bool seen = false;
        WhenBoxOpens([&](QMessageBox* box) {
            seen = true;
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            // Room for the caption in bold plus six line heights for the title bar's buttons.
            captionRoom = metrics.horizontalAdvance(box->windowTitle()) + 6 * metrics.height();
            width = box->width();
            okHasIcon = !box->buttons().first()->icon().isNull();
        });
        DropTheBall();
        QTRY_VERIFY(seen);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        QVERIFY2(width >= captionRoom, qPrintable(QString("%1 < %2").arg(width).arg(captionRoom)));
        QVERIFY(!okHasIcon);
    }

    void aFlameLandingDuringAMessageOpensASecondOne()
    {
        QStringList texts;
        WhenBoxOpens([&](QMessageBox* first) {
            texts << first->text();
            // Set from inside the first handler, so the second box comes up while the first is
            // still open.
            WhenBoxOpens(
                [&](QMessageBox* second) {
                    texts << second->text();
                    QCOMPARE(form->Core().OpenNotices(), 2);
                },
                Qt::Key_Return, first);
            Playfield& pf = form->Field();
            pf.Image2.Left = pf.Board.Left;
            // Puts the flame's lower edge 5 pixels above the paddle and in line with its left
            // side, so that it lands soon after timer 4 starts.
            pf.Image2.Top = pf.Board.Top - pf.Image2.Height - 5;
            pf.Timer4.SetEnabled(true);
            QTRY_COMPARE(texts.size(), 2);  // the second came and went over the first
        });
        DropTheBall();
        QTRY_COMPARE(texts.size(), 2);
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        // The order and the exclamation mark tell the two messages apart: the lost ball's first,
        // then the flame's.
        QCOMPARE(texts, QStringList({"Game Over", "Game Over!"}));
        QCOMPARE(form->cursor().shape(), Qt::ArrowCursor);  // it stays visible from now on
        QVERIFY(!form->TimerRunning(4));
    }
};

// Supplies a main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
