// SPDX-License-Identifier: MIT
// Every picture the game carries loads, at the size the window draws it;
// one that cannot be read is reported by name instead of drawn as nothing.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "qt/main.h"
#include "qt/pictures.h"
#include "core/window_definition.h"

using tamblo::window::PictureError;
using tamblo::window::Pictures;

// Checks the picture loader against the bundled resources, both intact and spoiled. Qt Test runs
// each slot named with _data first to fill a table, then the slot of the same name once per row.
// Reading goes through Pictures::Read, which either yields a picture with a size or throws
// PictureError, and the failure tests inspect that error's text. Spoiled pictures are made from
// the real resource bytes and written to a temporary directory, so the resources stay untouched.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void EachPictureReadsAtItsSize_data();
    void EachPictureReadsAtItsSize();
    void TheWindowGetsThemAtTheSizesItDraws();
    void TheApplicationIconLoads();
    void DamagedPictureIsNamed_data();
    void DamagedPictureIsNamed();
    void MissingPictureIsNamed();
};

void PicturesTest::EachPictureReadsAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("paddle") << ":/pictures/paddle.bmp" << QSize(60, 15);
    QTest::newRow("ball") << ":/pictures/ball.bmp" << QSize(7, 7);
    QTest::newRow("skull") << ":/pictures/skull.bmp" << QSize(32, 32);
    QTest::newRow("flame") << ":/pictures/flame.ico" << QSize(32, 32);
    QTest::newRow("icon") << ":/pictures/tamblo.ico" << QSize(32, 32);
}

void PicturesTest::EachPictureReadsAtItsSize()
{
    // QFETCH finds a column by the variable's name and type, so both must match the addColumn
    // calls.
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QCOMPARE(Pictures::Read(path).size(), size);
}

void PicturesTest::TheWindowGetsThemAtTheSizesItDraws()
{
    const TForm1 form;
    const tamblo::Playfield& pf = form.Field();
    const Pictures pictures = Pictures::Load();
    QCOMPARE(pictures.paddle.size(), QSize(pf.Board.Width, pf.Board.Height));
    QCOMPARE(pictures.ball.size(), QSize(pf.Ball.Width, pf.Ball.Height));
    QCOMPARE(pictures.skull.size(), QSize(tamblo::window::SkullSide, tamblo::window::SkullSide));
    // The flame is held to a fixed size, not to Image2's, because its box may be larger than the
    // picture.
    QCOMPARE(pictures.flame.size(), QSize(32, 32));
    QVERIFY(pf.Image2.Width >= 32 && pf.Image2.Height >= 32);  // the flame fits its box
}

void PicturesTest::TheApplicationIconLoads()
{
    // The whole list is compared: an icon that failed to load gives an empty list, and an extra
    // size fails too.
    QCOMPARE(Pictures::ApplicationIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
}

void PicturesTest::DamagedPictureIsNamed_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QByteArray>("damage");  // "cut": the first 20 bytes only; else written over the start
    // Five names with two kinds of damage each make ten rows.
    for (const char* name : {"paddle.bmp", "ball.bmp", "skull.bmp", "flame.ico", "tamblo.ico"}) {
        const QString resource = QStringLiteral(":/pictures/") + QString::fromLatin1(name);
        QTest::newRow(qPrintable(QStringLiteral("%1 cut short").arg(QString::fromLatin1(name))))
            << resource << QByteArray("cut");
        QTest::newRow(qPrintable(QStringLiteral("%1 bad header").arg(QString::fromLatin1(name))))
            << resource << QByteArray("\x7f\x7f\x7f\x7f\x7f\x7f", 6);
    }
}

void PicturesTest::DamagedPictureIsNamed()
{
    QFETCH(QString, resource);
    QFETCH(QByteArray, damage);
    // Must precede the QFile below, which opens the resource path directly.
    Pictures::Read(resource);  // registers the pictures
    QFile original(resource);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QByteArray bytes = original.readAll();
    if (damage == "cut")
        bytes.truncate(20);
    else
        bytes.replace(0, damage.size(), damage);
    QTemporaryDir dir;
    // Keeps only the last part, ":/pictures/ball.bmp" giving "ball.bmp", so the copy still bears a
    // name the loader knows.
    const QString path = dir.filePath(resource.section(QLatin1Char('/'), -1));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write(bytes);
    // Flushes the bytes to disk before Read opens the same path.
    copy.close();
    try {
        Pictures::Read(path);
        QFAIL("a damaged picture was read");
    } catch (const PictureError& error) {
        const QString what = QString::fromUtf8(error.what());
        QVERIFY2(what.contains(QStringLiteral("the picture of the ")), error.what());
        QVERIFY2(what.endsWith(QStringLiteral("; the installation looks broken")), error.what());
        // The player is told which picture failed, not the directory it came from.
        QVERIFY2(!what.contains(dir.path()), error.what());
    }
}

void PicturesTest::MissingPictureIsNamed()
{
    try {
        Pictures::Read(QStringLiteral(":/pictures/no-such.bmp"));
        QFAIL("a missing picture was read");
    } catch (const PictureError& error) {
        // A name the loader does not know is quoted as it stands; the reason after the colon is
        // left open.
        QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("cannot load the picture of 'no-such.bmp': ")),
                 error.what());
    }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
