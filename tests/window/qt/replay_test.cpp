// SPDX-License-Identifier: MIT
// Recording a game in the window and playing it back: through the
// simulator's replay and in a fresh window, on Qt's offscreen platform with
// real timers.
#include <QMessageBox>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "box_watch.h"
#include "qt/main.h"
#include "bytes/memory_source.h"
#include "desktop/program_start.h"
#include "qt/game_box.h"
#include "format/replay_check.h"
#include "replay/recorder.h"
#include "sim/recording_replay.h"
#include "bytes/recording_file.h"
#include "format/recording_reader.h"
#include "replay/recording_session.h"
#include "core/replay_view.h"
#include "replay/replayer.h"
#include "bytes/string_sink.h"
#include "core/window_definition.h"
#include "sim_run.h"

using namespace tamblo;

namespace {

using tamblo::testing::WatchBoxes;

using sim::Text;

QImage Grab(TForm1& form)
{
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::unique_ptr<recording::File> Opened(const std::string& path)
{
    auto file = std::make_unique<recording::File>();
    if (const auto error = recording::OpenToRead(path, *file))
        qFatal("%s", error->c_str());
    return file;
}

// A replay of the recording in `path`, called back by the window's clock.
struct Replay {
    explicit Replay(const std::string& path) : replayer(Opened(path)) {}
    void Start(TForm1& form)
    {
        form.Core().Clock().WhenReplayDue([this] { replayer.PlayNext(); });
        replayer.Start(form.Core(), form.Core().Clock());
    }

    window::Replayer replayer;
};

// The same, called back eight times as fast: a test of what the player does
// to the boxes need not wait for them at the recorded pace.
struct FastReplay {
    class Timer final : public window::ReplayTimer {
    public:
        static constexpr int Speed = 8;
        explicit Timer(std::function<void()> due)
        {
            timer_.setSingleShot(true);
            QObject::connect(&timer_, &QTimer::timeout, std::move(due));
            clock_.start();
        }
        void CallBackIn(std::int64_t ms) override { timer_.start(static_cast<int>(ms / Speed)); }
        void CancelCallBack() override { timer_.stop(); }
        std::int64_t NowMs() const override { return clock_.elapsed() * Speed; }

    private:
        QTimer timer_;
        QElapsedTimer clock_;
    };

    explicit FastReplay(const std::string& path)
        : replayer(std::make_unique<recording::MemorySource>(Text(path))), timer([this] { replayer.PlayNext(); })
    {
    }
    void Start(TForm1& form) { replayer.Start(form.Core(), timer); }

    window::Replayer replayer;
    Timer timer;
};

// A replay whose clock moves only when the test moves it (Advance), so that
// a key pressed while it plays lands on a moment the test knows.
struct HeldClockReplay {
    class Timer final : public window::ReplayTimer {
    public:
        explicit Timer(std::function<void()> due) : due_(std::move(due)) {}
        void CallBackIn(std::int64_t ms) override { dueAt_ = now_ + ms; }
        void CancelCallBack() override { dueAt_ = -1; }
        std::int64_t NowMs() const override { return now_; }
        // The clock moves on by `ms`, and every call back due by then runs.
        void Advance(std::int64_t ms)
        {
            now_ += ms;
            while (dueAt_ >= 0 && dueAt_ <= now_) {
                dueAt_ = -1;
                due_();
            }
        }

    private:
        std::function<void()> due_;
        std::int64_t now_ = 0;
        std::int64_t dueAt_ = -1;
    };

    explicit HeldClockReplay(const std::string& path)
        : replayer(std::make_unique<recording::MemorySource>(Text(path))), timer([this] { replayer.PlayNext(); })
    {
    }
    void Start(TForm1& form)
    {
        replayer.Start(form.Core(), timer);
        timer.Advance(0);
    }

    window::Replayer replayer;
    Timer timer;
};

// tamblo-sim's replay of a recording, stopped at a moment: every event at or
// before it played, as a seek plays them, with the message an event opens.
struct SimAtMoment {
    Playfield pf;
    QStringList texts;  // the open messages, outermost first
};

SimAtMoment SimStoppedAt(const std::string& text, std::int64_t ms)
{
    const std::vector<std::string> lines = sim::Lines(text);
    std::int64_t origin = -1, count = 0, linesToRead = 0;
    for (std::size_t n = 2; n < lines.size(); ++n) {  // after the first line and the seed
        std::istringstream line(lines[n]);
        std::int64_t at = 0;
        std::string kind;
        line >> at >> kind;
        if (origin < 0)
            origin = at;
        const bool event = kind != "notice" && kind != "end";
        if (event && (at - origin > ms && count > 0))
            break;
        if (kind == "end")
            break;
        count += event ? 1 : 0;
        linesToRead = static_cast<std::int64_t>(n) - 1;
    }
    recording::MemorySource in(text);
    recording::RecordingReader reader(in);
    recording::StringSink trace;
    sim::RecordingReplay replay(reader, trace);
    while (replay.State().eventsRead < linesToRead && replay.Step()) {
    }
    SimAtMoment at{replay.Field(), {}};
    for (int i = 0; i < replay.Field().OpenNotices.Open(); ++i)
        at.texts << QString::fromUtf8(replay.State().game.OpenNoticeText(i).data());
    return at;
}

// The boxes open over the form, outermost first: each is owned by the one
// before it, the newest takes input.
QList<QMessageBox*> OpenBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* box = QApplication::activeModalWidget(); qobject_cast<QMessageBox*>(box);
         box = box->parentWidget())
        if (box->isVisible())
            boxes.prepend(static_cast<QMessageBox*>(box));
    return boxes;
}

// A key pressed where the keyboard is: on the newest box, or on the window.
void PressKey(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QMessageBox* box = tamblo::testing::ActiveBox();
    QWindow* window = box && box->windowHandle() ? box->windowHandle() : form.windowHandle();
    QTest::keyClick(window, key, modifiers);
}

struct Played {
    Playfield last;
    QImage grab;
    int boxes = 0;
    int events = 0;
};

}  // namespace

class ReplayTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::string recordingPath;
    Played played;

    std::string PathOf(const char* name) { return dir.filePath(name).toStdString(); }

    // Every member, one by one, so that a failure names the one that differs.
    static void SamePlayfield(const Playfield& a, const Playfield& b)
    {
        const auto sameSprite = [](const Sprite& x, const Sprite& y, const char* name) {
            QVERIFY2(x.Left == y.Left && x.Top == y.Top && x.Width == y.Width && x.Height == y.Height
                         && x.Visible == y.Visible,
                     name);
        };
        sameSprite(a.Board, b.Board, "Board");
        sameSprite(a.Ball, b.Ball, "Ball");
        sameSprite(a.Image1, b.Image1, "Image1");
        sameSprite(a.Image2, b.Image2, "Image2");
        sameSprite(a.Panel2, b.Panel2, "Panel2");
        for (int n = 1; n <= Playfield::TimerCount; ++n)
            QCOMPARE(a.TimerAt(n).Enabled(), b.TimerAt(n).Enabled());
        QCOMPARE(a.BallAngle, b.BallAngle);
        QCOMPARE(a.BallTicks, b.BallTicks);
        QCOMPARE(a.BallOriginX, b.BallOriginX);
        QCOMPARE(a.BallOriginY, b.BallOriginY);
        QCOMPARE(a.TargetHeading, b.TargetHeading);
    }

    // A few seconds of a player: a seeded stream of pointer moves, clicks and
    // keys, going on until at least one game has ended and its message has
    // been read and dismissed.
    void PlayAndRecord()
    {
        window::RecordingSession session;
        std::string note;
        const auto error = session.Open(recordingPath, "", note);
        QVERIFY2(!error, error ? error->c_str() : "");
        auto form = std::make_unique<TForm1>(nullptr, session.Tap());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QWindow* window = form->windowHandle();

        int openFor = 0;
        std::unique_ptr<QTimer> closer(WatchBoxes([&](QMessageBox* box) {
            if (++openFor < 25)  // read it for a moment, as a player does
                return;
            openFor = 0;
            ++played.boxes;
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
        }));
        std::mt19937 random(20261215);
        QTimer player;
        QObject::connect(&player, &QTimer::timeout, [&] {
            const int x = static_cast<int>(random() % 370);
            const int y = 120 + static_cast<int>(random() % 220);
            switch (random() % 10) {
            case 0: case 1: case 2: case 3: QTest::mouseMove(window, QPoint(x, y)); break;
            case 4: QTest::keyClick(window, Qt::Key_Left); break;
            case 5: QTest::keyClick(window, Qt::Key_Right); break;
            case 6: QTest::keyClick(window, Qt::Key_Return); break;
            case 7: QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(x, y)); break;
            default: break;
            }
        });
        player.start(37);
        QTest::qWait(3000);
        QTRY_VERIFY_WITH_TIMEOUT(played.boxes >= 1, 60000);
        player.stop();
        QTRY_COMPARE(form->Core().OpenNotices(), 0);
        closer->stop();

        played.last = form->Field();
        played.grab = Grab(*form);
        session.Finished(form->Field());
        form.reset();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        recordingPath = PathOf("played.recording");
        PlayAndRecord();
    }

    void theRecordingHoldsAnEndedGameAndItsMessage()
    {
        const std::string text = Text(recordingPath);
        QVERIFY(text.starts_with("tamblo-recording 1\nseed "));
        QVERIFY(text.find(" notice Game Over") != std::string::npos);
        QVERIFY(text.find(" dismiss\n") != std::string::npos);
        QVERIFY(text.find(" FormKeyDown 39 ") != std::string::npos);
        QVERIFY(text.find(" FormMouseMove ") != std::string::npos);
        QVERIFY(text.find(" FormMouseDown ") != std::string::npos);
        QVERIFY(text.find(" Timer1Timer ") != std::string::npos);
    }

    void theSimulatorReplaysItToTheSamePlayfield()
    {
        Playfield end;
        try {
            end = sim::ReplayedEnd(Text(recordingPath));
        } catch (const sim::ReplayError& e) {
            QFAIL(e.what());
        }
        SamePlayfield(end, played.last);
    }

    // The recording drives the fresh window; the player's input is ignored
    // meanwhile and the boxes close only when the recording says; then the
    // player takes over.
    void aFreshWindowReplaysItAndThenThePlayerTakesOver()
    {
        recording::MemorySource file(Text(recordingPath));
        QCOMPARE(QString::fromStdString(recording::ScanRecording(file).error), QString());
        Replay replay(recordingPath);
        window::Replayer& replayer = replay.replayer;
        TForm1 form(nullptr, &replayer);
        Playfield atLive;
        QImage grabAtLive;
        bool live = false;
        replayer.WhenLive([&] {
            atLive = form.Field();
            grabAtLive = Grab(form);
            live = true;
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.TimerRunning(2));  // the recording, not the timers, drives the game
        replay.Start(form);

        QStringList errors;
        int boxesHeld = 0;
        std::unique_ptr<QTimer> boxes(WatchBoxes([&](QMessageBox* box) {
            if (box->icon() == QMessageBox::Critical) {
                errors << box->text();
                box->done(0);
                return;
            }
            ++boxesHeld;  // the player tries to close it, in vain
            QTest::keyClick(box, Qt::Key_Return);  // Space would pause the replay
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }));
        QTimer intruder;  // a player who will not wait
        QObject::connect(&intruder, &QTimer::timeout, [&] {
            if (live)
                return;
            QTest::keyClick(form.windowHandle(), Qt::Key_Return);
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(300, 150));
            QTest::mouseMove(form.windowHandle(), QPoint(20, 300));
        });
        intruder.start(45);
        QTRY_VERIFY_WITH_TIMEOUT(live || !errors.isEmpty(), 120000);
        intruder.stop();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QVERIFY(boxesHeld > 0);

        SamePlayfield(atLive, played.last);
        QVERIFY(grabAtLive == played.grab);

        QTRY_VERIFY(form.TimerRunning(2));  // live: the real timers again
        // The game runs on its own now: a message it opens meanwhile (a
        // flame, a lost ball, on a slow machine) takes the key; the watcher
        // closes it, and the key is pressed again.
        bool moved = false;
        for (int attempt = 0; attempt < 20 && !moved; ++attempt) {
            QTRY_VERIFY(form.Core().Boxes().Empty());
            const int before = form.Field().Board.Left;
            QTest::keyClick(form.windowHandle(), before < 200 ? Qt::Key_Right : Qt::Key_Left);
            moved = form.Field().Board.Left == (before < 200 ? before + 10 : before - 10);
        }
        QVERIFY2(moved, "the player's key moves the paddle once the game is live");
        boxes->stop();
    }

    void aReplayThatGoesAstrayStopsWithAnErrorBox()
    {
        // The check value of the 40th event is wrong.
        std::istringstream lines(Text(recordingPath));
        std::string text, line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (n == 42)
                line = line.substr(0, line.size() - 16) + "0000000000000000";
            text += line + "\n";
        }
        const std::string path = PathOf("astray.recording");
        Write(path, text);
        Replay replay(path);
        window::Replayer& replayer = replay.replayer;
        TForm1 form(nullptr, &replayer);
        form.show();
        replay.Start(form);
        QString error;
        std::unique_ptr<QTimer> boxes(WatchBoxes([&](QMessageBox* box) {
            if (box->icon() != QMessageBox::Critical)
                return;
            error = box->text();
            QCOMPARE(box->windowTitle(), QString("Tamblo"));
            box->done(0);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(!error.isEmpty(), 30000);
        QVERIFY2(error.startsWith("This recording and this Tamblo disagree at 0:"), qPrintable(error));
        QVERIFY(replayer.Failed());
        const Playfield stopped = form.Field();
        QTest::qWait(200);
        SamePlayfield(form.Field(), stopped);  // it stays where it stopped
        for (int n = 1; n <= Playfield::TimerCount; ++n)
            QVERIFY(!form.TimerRunning(n));
    }

    void badFilesAreRefusedBeforeTheWindowOpens_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("content");  // "-" for no file at all
        QTest::addColumn<QString>("error");
        QTest::newRow("no such file") << false << "-" << "cannot open 'PATH': No such file or directory";
        QTest::newRow("not a recording") << false << "key 13\n"
                                         << "'PATH': line 1: not a Tamblo recording (the first line must be 'tamblo-recording 1')";
        QTest::newRow("future version") << false << "tamblo-recording 12\nseed 1\n"
                                        << "'PATH': line 1: unknown recording version '12' (this program reads version 1)";
        QTest::newRow("bad event") << false << "tamblo-recording 1\nseed 1\n0 FormCreate 0\n"
                                   << "'PATH': line 3: '0' is not a check value (16 lowercase hexadecimal digits)";
        QTest::newRow("unwritable") << true << "-" << "cannot write 'PATH': No such file or directory";
    }

    void badFilesAreRefusedBeforeTheWindowOpens()
    {
        QFETCH(bool, record);
        QFETCH(QString, content);
        QFETCH(QString, error);
        // Named whole, however long.
        const std::string path = content == "-"
            ? std::string("tamblo-no-such-dir/a recording kept deep in a folder of old games.recording")
            : PathOf("bad.recording");
        if (content != "-")
            Write(path, content.toStdString());
        window::RecordingSession session;
        std::string note;
        const auto result = session.Open(record ? path : "", record ? "" : path, note);
        QVERIFY(result.has_value());
        QCOMPARE(QString::fromStdString(*result), QString(error).replace("PATH", QString::fromStdString(path)));
        QCOMPARE(session.Tap(), nullptr);
    }

    // What the player does to a box the replay holds, at the first box of
    // the nested-boxes game or at the second over it: Esc or the close box
    // hands the game over (the boxes stay, now ordinary ones, and the
    // player's OK closes them); OK is disabled and does nothing, and the
    // replay goes on to its end. The program never ends for it.
    void heldBoxes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("depth");
        QTest::newRow("Esc on a held box") << "escape" << 1;
        QTest::newRow("the close box of a held box") << "close" << 1;
        QTest::newRow("OK on a held box") << "ok" << 1;
        QTest::newRow("Esc on a second held box over the first") << "escape" << 2;
    }

    void heldBoxes()
    {
        QFETCH(QString, how);
        QFETCH(int, depth);
        const bool takesOver = how != "ok";
        FastReplay replay(TAMBLO_NESTED_RECORDING);
        TForm1 form(nullptr, &replay.replayer);
        QSignalSpy leaving(&form, &TForm1::Leaving);
        Playfield atLive;
        replay.replayer.WhenLive([&] { atLive = form.Field(); });
        form.show();
        replay.Start(form);

        struct Seen {
            bool acted = false, stayed = false, live = false, timers = false;
            QList<bool> okEnabled;
        } seen;
        int closedByPlayer = 0;
        std::unique_ptr<QTimer> boxes(WatchBoxes([&](QMessageBox* box) {
            if (!seen.acted) {
                if (form.Core().OpenNotices() != depth || !box->isVisible())
                    return;
                seen.acted = true;
                QAbstractButton* ok = box->button(QMessageBox::Ok);
                QVERIFY(!ok->isEnabled());
                if (how == "escape")
                    QTest::keyClick(box, Qt::Key_Escape);
                else if (how == "close")
                    box->close();
                else {
                    QTest::mouseClick(ok, Qt::LeftButton);
                    QTest::keyClick(box, Qt::Key_Return);
                    // Space is the replay's here, not the OK's: it pauses, and plays on.
                    QTest::keyClick(box, Qt::Key_Space);
                    QVERIFY(replay.replayer.View().paused);
                    QTest::keyClick(box, Qt::Key_Space);
                }
                seen.stayed = box->isVisible() && form.Core().OpenNotices() == depth;
                seen.live = replay.replayer.Live();
                seen.timers = form.TimerRunning(2);
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (auto* open = qobject_cast<QMessageBox*>(widget); open && open->isVisible())
                        seen.okEnabled << open->button(QMessageBox::Ok)->isEnabled();
                return;
            }
            if (!replay.replayer.Live())
                return;
            ++closedByPlayer;  // the player's OK closes an ordinary box
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(seen.acted, 30000);
        QVERIFY(seen.stayed);
        QCOMPARE(seen.live, takesOver);
        QCOMPARE(seen.timers, takesOver);
        QCOMPARE(seen.okEnabled, QList<bool>(depth, takesOver));
        QTRY_VERIFY_WITH_TIMEOUT(replay.replayer.Live() && form.Core().OpenNotices() == 0, 30000);
        boxes->stop();
        QCOMPARE(closedByPlayer, takesOver ? depth : 0);
        QCOMPARE(leaving.count(), 0);
        QVERIFY(!replay.replayer.Failed());
        if (!takesOver)
            SamePlayfield(atLive, sim::ReplayedEnd(Text(TAMBLO_NESTED_RECORDING)));
        QTRY_VERIFY(form.TimerRunning(2));  // live
        const int before = form.Field().Board.Left;
        QTest::keyClick(form.windowHandle(), before < 200 ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(form.Field().Board.Left, before < 200 ? before + 10 : before - 10);
    }

    // The window as tamblo-sim has the recording at the moment the replay
    // shows: the playfield and the messages open, held, and the title.
    void SameAsSimulator(TForm1& form, const window::Replayer& replayer, const std::string& text, const QString& step)
    {
        const window::ReplayView view = replayer.View();
        QVERIFY2(view.replaying, qPrintable(step));
        const SimAtMoment sim = SimStoppedAt(text, view.atMs);
        SamePlayfield(form.Field(), sim.pf);
        if (QTest::currentTestFailed())
            qWarning("after %s, at %lld ms", qPrintable(step), static_cast<long long>(view.atMs));
        QStringList shown;
        for (QMessageBox* box : OpenBoxes()) {
            shown << box->text();
            QVERIFY2(!box->button(QMessageBox::Ok)->isEnabled(), qPrintable(step));
        }
        QCOMPARE(shown, sim.texts);
        const QString title = form.windowTitle();
        QCOMPARE(title, QString::fromStdString(window::ReplayTitle(view)));
        QVERIFY(title.contains(QString::fromStdString(window::ClockText(view.atMs))));
        QCOMPARE(title.contains(", paused"), view.paused);
    }

    // Where each key took the replay, whether the window or a box had it.
    static void KeyDidWhatItSays(const QString& step, const window::ReplayView& before,
                                 const window::ReplayView& after)
    {
        const std::int64_t moved = after.atMs - before.atMs;
        const std::int64_t jump = before.paused ? 0 : window::ReplayJumpMs;
        const auto within = [&](std::int64_t to) { return std::clamp<std::int64_t>(to, 0, before.lengthMs); };
        if (step == "Space")
            QVERIFY2(after.paused != before.paused, qPrintable(step));
        else  // End waits at the end, paused
            QVERIFY2(after.paused == (before.paused || step == "End"), qPrintable(step));
        if (step == "Home")
            QCOMPARE(after.atMs, 0);
        else if (step == "End")
            QCOMPARE(after.atMs, before.lengthMs);
        else if (step == "Right" && jump)
            QCOMPARE(after.atMs, within(before.atMs + jump));
        else if (step == "Left" && jump)
            QVERIFY(after.atMs == within(before.atMs - jump) || after.atMs == 0);
        else if (step == "Right")  // a tick on
            QVERIFY2(moved > 0 && moved < 1000, qPrintable(step));
        else if (step == "Left")   // a tick back
            QVERIFY2(moved < 0 && moved > -1000, qPrintable(step));
    }

    // Seeks by the replay's keys pressed on the window, or on the held box
    // that has the keyboard, each step checked against tamblo-sim stopped at
    // the moment shown. "+MS" lets the replay play that long.
    void seeksByKey_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::newRow("Home while playing") << "+8000 Home";
        QTest::newRow("Right while playing, into a held message") << "+2000 Right";
        QTest::newRow("Right twice, into a second message over it") << "+2000 Right Right";
        QTest::newRow("Left while playing, out of both messages") << "+2000 Right Right Left Left";
        QTest::newRow("Right and Left while paused, a tick at a time") << "+3000 Space Right Right Right Left";
        QTest::newRow("Space in a held message pauses, then ticks") << "+6000 Space Right Left Space +500";
        QTest::newRow("Home while paused in a message") << "+12000 Space Home";
        QTest::newRow("End while paused") << "+1000 Space End";
        QTest::newRow("End while playing, then on past it") << "End Space";
        QTest::newRow("Left past the start") << "+1000 Left";
        QTest::newRow("Right past the end") << "+18000 Right";
    }

    void seeksByKey()
    {
        QFETCH(QString, steps);
        const std::string text = Text(TAMBLO_NESTED_RECORDING);
        HeldClockReplay replay(TAMBLO_NESTED_RECORDING);
        TForm1 form(nullptr, &replay.replayer);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        replay.Start(form);
        const std::map<QString, Qt::Key> keys{{"Home", Qt::Key_Home}, {"End", Qt::Key_End}, {"Left", Qt::Key_Left},
                                              {"Right", Qt::Key_Right}, {"Space", Qt::Key_Space}};
        for (const QString& step : steps.split(' ')) {
            const window::ReplayView before = replay.replayer.View();
            if (step.startsWith('+'))
                replay.timer.Advance(step.mid(1).toLongLong());
            else
                PressKey(form, keys.at(step));
            if (replay.replayer.Live())
                continue;
            KeyDidWhatItSays(step, before, replay.replayer.View());
            SameAsSimulator(form, replay.replayer, text, step);
            if (QTest::currentTestFailed())
                return;
        }
        // Past the last step the replay plays on to its end, whatever it
        // passed through, and goes live where tamblo-sim ends.
        if (replay.replayer.View().paused)
            PressKey(form, Qt::Key_Space);
        replay.timer.Advance(60000);
        QVERIFY(replay.replayer.Live());
        QVERIFY(!replay.replayer.Failed());
        QCOMPARE(OpenBoxes().size(), 0);
        SamePlayfield(form.Field(), sim::ReplayedEnd(text));
        QCOMPARE(form.windowTitle(), QString::fromUtf8(window::Caption));
    }

    // The speed keys of both keyboards, one step each way, shown in the title.
    void speedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("step");
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 1;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << -1;
        QTest::newRow("+ (shifted =)") << int(Qt::Key_Plus) << false << 1;
        QTest::newRow("= (the + key unshifted)") << int(Qt::Key_Equal) << false << 1;
        QTest::newRow("-") << int(Qt::Key_Minus) << false << -1;
        QTest::newRow("_ (shifted -)") << int(Qt::Key_Underscore) << false << -1;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << 1;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << -1;
    }

    void speedKeys()
    {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(int, step);
        HeldClockReplay replay(TAMBLO_NESTED_RECORDING);
        TForm1 form(nullptr, &replay.replayer);
        form.show();
        replay.Start(form);
        replay.timer.Advance(1000);
        PressKey(form, static_cast<Qt::Key>(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        const window::ReplayView view = replay.replayer.View();
        QCOMPARE(view.speed, window::RecordedSpeed + step);
        const auto label = window::ReplaySpeeds[static_cast<std::size_t>(view.speed)].label;
        QVERIFY(form.windowTitle().contains(QString::fromUtf8(label.data(), static_cast<int>(label.size()))));
        replay.timer.Advance(1000);  // the replay's second plays at the new speed
        const std::int64_t expected = 1000 + 1000 * window::ReplaySpeeds[static_cast<std::size_t>(view.speed)].numerator
            / window::ReplaySpeeds[static_cast<std::size_t>(view.speed)].denominator;
        QCOMPARE(replay.replayer.View().atMs, expected);
    }

    // A replay watched on the real clock with pauses, speeds and seeks,
    // all by key, ends as tamblo-sim ends the recording.
    void aWatchedReplayEndsAsTheSimulatorDoes()
    {
        const std::string path = TAMBLO_GOLDEN_DIR "/win-played.recording";
        Replay replay(path);
        TForm1 form(nullptr, &replay.replayer);
        Playfield atLive;
        bool live = false;
        replay.replayer.WhenLive([&] {
            atLive = form.Field();
            live = true;
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        replay.Start(form);
        const auto at = [&] { return replay.replayer.View().atMs; };
        const std::vector<Qt::Key> watching{Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space, Qt::Key_Right,
                                            Qt::Key_Right, Qt::Key_Left, Qt::Key_Space, Qt::Key_Right,
                                            Qt::Key_Left, Qt::Key_Home, Qt::Key_Down, Qt::Key_Plus, Qt::Key_Space,
                                            Qt::Key_Space};
        for (const Qt::Key key : watching) {
            const std::int64_t before = at();
            PressKey(form, key);
            if (!replay.replayer.View().paused)
                QTRY_VERIFY(at() > before || live);  // it plays between keys
        }
        QCOMPARE(replay.replayer.View().speed, window::FastestSpeed);
        QTRY_VERIFY_WITH_TIMEOUT(live, 60000);
        QVERIFY(!replay.replayer.Failed());
        SamePlayfield(atLive, sim::ReplayedEnd(Text(path)));
    }

    // Esc after a seek into a held message takes the game over at the moment
    // shown: the message is the player's, the real timers run, the paddle
    // answers the keys.
    void takingOverAfterASeekPlaysLiveFromThere()
    {
        const std::string text = Text(TAMBLO_NESTED_RECORDING);
        HeldClockReplay replay(TAMBLO_NESTED_RECORDING);
        TForm1 form(nullptr, &replay.replayer);
        Playfield atLive;
        replay.replayer.WhenLive([&] { atLive = form.Field(); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        replay.Start(form);
        replay.timer.Advance(2000);
        PressKey(form, Qt::Key_Right);
        const SimAtMoment sim = SimStoppedAt(text, replay.replayer.View().atMs);
        QCOMPARE(OpenBoxes().size(), 1);
        QVERIFY(!form.TimerRunning(2));
        PressKey(form, Qt::Key_Escape);
        QVERIFY(replay.replayer.Live());
        SamePlayfield(atLive, sim.pf);
        QCOMPARE(form.windowTitle(), QString::fromUtf8(window::Caption));
        QMessageBox* box = OpenBoxes().value(0);
        QVERIFY(box && box->button(QMessageBox::Ok)->isEnabled());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_COMPARE(form.Core().OpenNotices(), 0);
        QTRY_VERIFY(form.TimerRunning(2));
        const int before = form.Field().Board.Left;
        QTest::keyClick(form.windowHandle(), before < 200 ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(form.Field().Board.Left, before < 200 ? before + 10 : before - 10);
    }

    // The first event already differs: the error box opens while the window
    // is being made, and the game then stays stopped there.
    void aRecordingThatDivergesAtItsFirstEvent()
    {
        std::string text = Text(TAMBLO_NESTED_RECORDING);
        const std::size_t formCreate = text.find(" FormCreate ");
        text.replace(text.find('\n', formCreate) - 16, 16, "0000000000000000");
        const std::string path = PathOf("astray-at-once.recording");
        Write(path, text);
        Replay replay(path);
        QString error;
        std::unique_ptr<QTimer> boxes(WatchBoxes([&](QMessageBox* box) {
            error = box->text();
            box->done(0);
        }));
        TForm1 form(nullptr, &replay.replayer);
        QTRY_VERIFY(!error.isEmpty());  // the box opened as the window was made
        boxes->stop();
        QCOMPARE(error.toStdString(), recording::DivergenceForPlayer(0));
        QVERIFY(replay.replayer.Failed());
        form.show();
        replay.Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const Playfield stopped = form.Field();
        QCOMPARE(stopped.Board.Visible, true);
        QTest::keyClick(form.windowHandle(), Qt::Key_Right);
        QTest::qWait(100);
        SamePlayfield(form.Field(), stopped);
        for (int n = 1; n <= Playfield::TimerCount; ++n)
            QVERIFY(!form.TimerRunning(n));
    }

    // A recording that stops while a message is open hands the message to the
    // player, who closes it and plays on.
    void aRecordingCutInsideAMessageLeavesItToThePlayer()
    {
        const std::string whole = Text(recordingPath);
        const std::size_t notice = whole.find(" notice ");
        QVERIFY(notice != std::string::npos);
        std::size_t cut = whole.find('\n', notice) + 1;
        for (int lines = 0; lines < 5; ++lines)
            cut = whole.find('\n', cut) + 1;
        const std::string path = PathOf("cut-in-message.recording");
        Write(path, whole.substr(0, cut));
        recording::MemorySource file(Text(path));
        QVERIFY(recording::ScanRecording(file).playable);
        Replay replay(path);
        window::Replayer& replayer = replay.replayer;
        TForm1 form(nullptr, &replayer);
        form.show();
        replay.Start(form);
        bool closed = false;
        std::unique_ptr<QTimer> boxes(WatchBoxes([&](QMessageBox* box) {
            if (!replayer.Live())
                return;
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            closed = true;
        }));
        QTRY_VERIFY_WITH_TIMEOUT(closed, 60000);
        QTRY_COMPARE(form.Core().OpenNotices(), 0);
        QVERIFY(!replayer.Failed());
        QTRY_VERIFY(form.TimerRunning(2));
    }

    // A file dropped on the window during real play, recorded: a bad one is
    // refused in an error box and the game flies on, recorded; a recording
    // ends the game and its recording (end line and all, said in a box),
    // then replays, unrecorded, to where tamblo-sim ends it.
    void aFileDroppedOnTheWindow()
    {
        const std::string recorded = PathOf("dropped-on.recording");
        const std::string bad = PathOf("dropped-bad.recording");
        Write(bad, "hello\n");
        QStringList errors;
        std::unique_ptr<QTimer> boxes(WatchBoxes([&](QMessageBox* box) {
            if (box->icon() != QMessageBox::Critical && box->icon() != QMessageBox::Warning)
                return;
            errors << box->text();
            box->done(0);
        }));
        struct Quiet final : window::ProgramConsole {
            void Print(const window::ProgramText&) override {}
            void Complain(const window::ProgramText&) override {}
            void Remark(std::string_view) override {}
        } quiet;
        window::ProgramStart start(quiet);
        QCOMPARE(start.Open(std::vector<std::string>{"--record", recorded, "--seed", "5"}), std::nullopt);
        TForm1 form(nullptr, start.Tap());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        start.Started(form.Core(), [] {});
        QObject::connect(&form, &TForm1::FileDropped, &form, [&](const std::string& path) {
            start.Dropped(path, form.Core(), [&form](window::EventTap* tap) -> window::FormCore& { return form.NewGame(tap); });
        });
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(form.TimerRunning(1) && form.Field().Ball.Top < 300);  // in flight

        const auto drop = [&form](const std::string& path) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
            const QPoint centre = form.rect().center();
            QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&form, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(&form, &dropped);
        };
        const window::FormCore* played = &form.Core();
        drop(bad);
        QTRY_COMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(QString::fromStdString("'" + bad + "': line 1: ")), qPrintable(errors[0]));
        QCOMPARE(&form.Core(), played);
        QTRY_VERIFY(form.TimerRunning(1) || form.Core().OpenNotices() > 0);  // the game played on
        const std::size_t before = Text(recorded).size();
        QTRY_VERIFY(Text(recorded).size() > before);  // and is recorded

        std::string title;
        QObject::connect(&form, &QWidget::windowTitleChanged, &form, [&](const QString& now) {
            if (title.empty() && now.contains(QStringLiteral(" / ")))
                title = now.toStdString();
        });
        drop(TAMBLO_NESTED_RECORDING);
        const std::string ended = Text(recorded);
        QVERIFY(ended.substr(ended.rfind('\n', ended.size() - 2) + 1).find(" end ") != std::string::npos);
        QCOMPARE(sim::Simulate({recorded}).status, 0);
        QTRY_COMPARE(errors.size(), 2);
        QVERIFY2(errors[1].contains(QStringLiteral("its recording complete")), qPrintable(errors[1]));
        QVERIFY(!title.empty());
        QTRY_VERIFY_WITH_TIMEOUT(form.Core().Replay() == nullptr, 60000);
        QCOMPARE(errors.size(), 2);  // the replay held up
        QCOMPARE(Text(recorded), ended);
        start.Finish(form.Core());
        QCOMPARE(Text(recorded), ended);
    }

    // A game killed mid-way replays up to its last whole line, then goes live.
    void aCutRecordingIsNoErrorInTheWindow()
    {
        std::string text = Text(recordingPath);
        text.resize(text.find('\n', text.size() / 2));  // halfway, inside a line, whatever the game's length
        const std::string path = PathOf("cut.recording");
        Write(path, text);
        window::RecordingSession session;
        std::string note;
        QVERIFY(!session.Open("", path, note).has_value());
        QVERIFY2(note.find("the last line is cut short") != std::string::npos, note.c_str());
        QVERIFY(session.Tap() != nullptr);
    }
};

QTEST_MAIN(ReplayTest)
#include "replay_test.moc"
