// SPDX-License-Identifier: MIT
// A recording played back in the window core, with a stand-in platform whose
// clock the test moves: the recording drives the game, holds its messages,
// and hands over to the player at its end.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <malloc.h>
#include <sstream>

#include "fake_host.h"
#include "nested_boxes.h"
#include "core/form_core.h"
#include "bytes/memory_source.h"
#include "bytes/quoted.h"
#include "replay/recorder.h"
#include "replay/recording_session.h"
#include "sim_run.h"
#include "bytes/string_sink.h"
#include "replay/replay_preparation.h"
#include "replay/timeline.h"
#include "format/replay_check.h"
#include "core/replay_view.h"
#include "replay/replayer.h"
#include "core/virtual_keys.h"
#include "core/replay_words.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using testing::FakeReplayTimer;
using sim::StateWords;
using sim::Text;
using sim::TemporaryFolder;

// The window's side of a replay: the platform's loop, which calls the replay
// back when it is due; boxes stay open until the replay closes them.
class ReplayInCore {
public:
    explicit ReplayInCore(const std::string& text)
        : replayer_(std::make_unique<recording::MemorySource>(text)), form_(host_, &replayer_)
    {
        host_.core = &form_;
        form_.Start();
    }

    // Plays until the game goes live or the replay stops.
    void Run()
    {
        replayer_.Start(form_, timer_);
        while (Step()) {
        }
    }

    FakeHost& Host() { return host_; }
    FormCore& Form() { return form_; }
    Replayer& Replay() { return replayer_; }

private:
    bool Step()
    {
        if (timer_.due < 0)
            return false;
        timer_.now = timer_.due;
        timer_.due = -1;
        replayer_.PlayNext();
        return true;
    }

    FakeHost host_;
    FakeReplayTimer timer_;
    Replayer replayer_;
    FormCore form_;
};

TEST(Replayer, PlaysAWholeGameThenHandsItToThePlayer)
{
    const std::string text = Text(TAMBLO_PLAYED_RECORDING);
    ReplayInCore replay(text);
    FakeHost& host = replay.Host();
    EXPECT_FALSE(host.Running(2));  // the recording, not the timers, drives the game
    int heldBoxes = 0;
    host.afterOpen = [&](FakeHost& h) {
        heldBoxes += h.boxes.back().held;
        replay.Form().KeyDown(KeyRight);  // the player, in vain
    };
    replay.Run();
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_TRUE(replay.Replay().Live());
    EXPECT_EQ(heldBoxes, 1);  // the win's message
    EXPECT_EQ(StateWords(replay.Form().Field()), StateWords(sim::ReplayedEnd(text)));
    EXPECT_TRUE(host.Running(2));  // live: the real timers again
    const std::int32_t board = replay.Form().Field().Board.Left;
    replay.Form().KeyDown(board < 200 ? KeyRight : KeyLeft);
    EXPECT_EQ(replay.Form().Field().Board.Left, board < 200 ? board + 10 : board - 10);
}

TEST(Replayer, AGameThatGoesAnotherWayStopsWhereItDiffers)
{
    std::istringstream lines(Text(TAMBLO_PLAYED_RECORDING));
    std::string text, line;
    for (int n = 1; std::getline(lines, line); ++n) {
        if (n == 42)
            line = line.substr(0, line.size() - 16) + "0000000000000000";
        text += line + "\n";
    }
    ReplayInCore replay(text);
    ::testing::internal::CaptureStderr();
    replay.Run();
    const std::string detail = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(replay.Host().errors.size(), 1u);
    EXPECT_EQ(replay.Host().errors[0], recording::DivergenceForPlayer(1000)) << "42 lines is a second into the game";
    EXPECT_TRUE(detail.starts_with("tamblo: line 42: replay diverged: expected state 0000000000000000, got ")) << detail;
    EXPECT_TRUE(replay.Replay().Failed());
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(replay.Host().Running(n));
}

// A game killed while recording: every whole line plays, then the player
// takes over, with the box the recording left open.
TEST(Replayer, ACutRecordingPlaysToItsLastWholeLineThenGoesLive)
{
    const std::string whole = Text(TAMBLO_PLAYED_RECORDING);
    const std::size_t notice = whole.find(" notice ");
    ASSERT_NE(notice, std::string::npos);
    const std::string text = whole.substr(0, whole.find('\n', notice) + 1);
    ReplayInCore replay(text);
    replay.Run();
    EXPECT_EQ(replay.Host().Held(), std::vector<bool>{false}) << "the box left open is the player's";
    EXPECT_TRUE(replay.Replay().Live());
    EXPECT_TRUE(replay.Host().errors.empty());
}

// A window left open for weeks writes times past what 32 bits hold; the
// window reads them back as tamblo-sim does.
TEST(Replayer, PlaysTimesPastThirtyTwoBits)
{
    std::istringstream lines(Text(TAMBLO_PLAYED_RECORDING));
    std::string text, line;
    constexpr long long Later = 3'000'000'000;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') {
            const std::size_t space = line.find(' ');
            line = std::to_string(std::stoll(line.substr(0, space)) + Later) + line.substr(space);
        }
        text += line + "\n";
    }
    ReplayInCore replay(text);
    replay.Run();
    EXPECT_TRUE(replay.Host().errors.empty()) << replay.Host().errors.front();
    EXPECT_TRUE(replay.Replay().Live());
    EXPECT_EQ(StateWords(replay.Form().Field()), StateWords(sim::ReplayedEnd(text)));
}

// Every port's tests replay this recording for boxes held by a replay; it
// is what the window core records of that game, and the simulator plays it
// to the same end.
TEST(Replayer, TheNestedBoxesRecordingIsTheGameTheCoreRecords)
{
    const std::string text = testing::NestedBoxesGame::Recording();
    const std::string stored = Text(TAMBLO_NESTED_RECORDING);
    if (text != stored) {
        const std::string fresh = sim::KeptTemporaryFile("nested-boxes.recording");
        std::ofstream(fresh, std::ios::binary) << text;
        ADD_FAILURE() << TAMBLO_NESTED_RECORDING << " is not the game the core records now: " << fresh;
    }
    EXPECT_NE(text.find(" notice Game Over!\n"), std::string::npos);
    EXPECT_EQ(StateWords(sim::ReplayedEnd(text)), StateWords(sim::ReplayedEnd(stored)));
}

// What the player does to a box that the replay holds, in the nested-boxes
// game: at the first box ("Game Over"), or at the second over it.
struct HeldBoxCase {
    const char* name;
    BoxAnswer answer;
    std::size_t depth;  // the box answered: 1 the first, 2 the second over it
    bool takesOver;
};

class HeldBox : public ::testing::TestWithParam<HeldBoxCase> {};

TEST_P(HeldBox, EscOrTheCloseControlHandsTheGameOverAndOkDoesNothing)
{
    const HeldBoxCase& row = GetParam();
    const std::string text = Text(TAMBLO_NESTED_RECORDING);
    ReplayInCore replay(text);
    FakeHost& host = replay.Host();
    bool acted = false, closes = true, live = false, timersRun = false, playerClosed = false;
    std::vector<bool> heldBefore, heldAfter;
    host.afterOpen = [&](FakeHost& h) {
        if (acted || h.boxes.size() != row.depth)
            return;
        acted = true;
        heldBefore = h.Held();
        replay.Form().AnswerBox(h.Innermost(), row.answer);
        closes = h.boxes.size() != row.depth;
        live = replay.Replay().Live();
        heldAfter = h.Held();
        timersRun = h.Running(2);
        if (live) {
            replay.Form().AnswerBox(h.Innermost(), BoxAnswer::Ok);  // now an ordinary box
            playerClosed = h.boxes.size() == row.depth - 1;
        }
    };
    replay.Run();
    ASSERT_TRUE(acted);
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_EQ(heldBefore, std::vector<bool>(row.depth, true));
    EXPECT_FALSE(closes);  // a held box never closes at the player's word
    EXPECT_EQ(live, row.takesOver);
    EXPECT_EQ(heldAfter, std::vector<bool>(row.depth, !row.takesOver));
    EXPECT_EQ(timersRun, row.takesOver);  // live: the real timers at once, the box still open
    EXPECT_EQ(playerClosed, row.takesOver);
    EXPECT_TRUE(replay.Replay().Live());
    if (!row.takesOver) {  // the replay went on to its end
        EXPECT_EQ(StateWords(replay.Form().Field()), StateWords(sim::ReplayedEnd(text)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HeldBox,
    ::testing::Values(HeldBoxCase{"EscOrTheCloseControl", BoxAnswer::Cancel, 1, true},
                      HeldBoxCase{"Ok", BoxAnswer::Ok, 1, false},
                      HeldBoxCase{"EscOnASecondBoxOverTheFirst", BoxAnswer::Cancel, 2, true},
                      HeldBoxCase{"OkOnASecondBoxOverTheFirst", BoxAnswer::Ok, 2, false}),
    [](const ::testing::TestParamInfo<HeldBoxCase>& info) { return std::string(info.param.name); });

// A box the game opens when nothing holds it closes however it is answered.
TEST(HeldBox, AnOrdinaryBoxClosesAtOkEscOrItsCloseControl)
{
    FakeHost host;
    FormCore form(host, nullptr);
    form.Start();
    for (const BoxAnswer answer : {BoxAnswer::Ok, BoxAnswer::Cancel}) {
        EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);
        EXPECT_EQ(host.Held(), std::vector<bool>{false});
        form.AnswerBox(host.Innermost(), answer);
        EXPECT_TRUE(host.boxes.empty());
    }
}

// A port holds its FormCore in a member that is empty until the core is
// built; FormCreate may call the port back at once (an error box, when the
// recording's first event already differs), and the port then uses its core.
TEST(Replayer, ARecordingThatDivergesAtItsFirstEventReportsItOnceThePortHoldsItsCore)
{
    class PortLike final : public FakeHost {
    public:
        std::optional<FormCore> core;
        bool coreThereAtError = false;
        void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held) override
        {
            coreThereAtError = core.has_value() && core->Field().Board.Visible;
            FakeHost::OpenBox(id, kind, text, held);
        }
    };
    std::string text = Text(TAMBLO_PLAYED_RECORDING);
    const std::size_t formCreate = text.find(" FormCreate ");
    ASSERT_NE(formCreate, std::string::npos);
    text.replace(text.find('\n', formCreate) - 16, 16, "0000000000000000");
    Replayer replayer(std::make_unique<recording::MemorySource>(text));
    PortLike port;
    port.core.emplace(port, &replayer);
    port.FakeHost::core = &*port.core;
    port.core->Start();
    ASSERT_EQ(port.errors.size(), 1u);
    EXPECT_EQ(port.errors[0], recording::DivergenceForPlayer(0));
    EXPECT_TRUE(port.coreThereAtError);
    EXPECT_TRUE(replayer.Failed());
    FakeReplayTimer timer;
    replayer.Start(*port.core, timer);
    EXPECT_EQ(timer.due, -1);  // nothing more plays
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(port.Running(n));
    const std::int32_t board = port.core->Field().Board.Left;
    port.core->KeyDown(KeyRight);  // stopped where it differs: the player is not heard either
    EXPECT_EQ(port.core->Field().Board.Left, board);
}

// The replay's keys steer a replay that plays: Space pauses and plays on,
// End goes to its end. A replay that failed is steered no more, and without
// a replay the same keys are the game's.
TEST(Replayer, ItsKeysSteerItWhileItPlaysOnly)
{
    const std::string text = Text(TAMBLO_PLAYED_RECORDING);
    {
        Replayer replayer(std::make_unique<recording::MemorySource>(text));
        FakeHost host;
        FormCore form(host, &replayer);
        form.Start();
        FakeReplayTimer timer;
        replayer.Start(form, timer);
        form.KeyDown(vk::Space);
        EXPECT_TRUE(replayer.View().paused);
        form.KeyDown(vk::Space);
        EXPECT_FALSE(replayer.View().paused);
        form.KeyDown(vk::End);
        EXPECT_EQ(replayer.View().atMs, replayer.View().lengthMs);
    }
    {
        std::string diverging = text;
        const std::size_t formCreate = diverging.find(" FormCreate ");
        diverging.replace(diverging.find('\n', formCreate) - 16, 16, "0000000000000000");
        Replayer replayer(std::make_unique<recording::MemorySource>(diverging));
        FakeHost host;
        FormCore form(host, &replayer);
        form.Start();
        FakeReplayTimer timer;
        replayer.Start(form, timer);
        ASSERT_TRUE(replayer.Failed());
        const ReplayView before = replayer.View();
        for (const std::uint16_t key : {vk::Space, vk::End, vk::Right, vk::Escape})
            form.KeyDown(key);
        EXPECT_EQ(replayer.View(), before);
        EXPECT_TRUE(replayer.Failed());
        EXPECT_EQ(host.errors.size(), 1u);
    }
    {
        FakeHost host;
        FormCore form(host, nullptr);
        form.Start();
        const std::int32_t board = form.Field().Board.Left;
        for (const std::uint16_t key : {vk::Space, vk::Right, vk::Return})
            form.KeyDown(key);
        EXPECT_EQ(form.Field().Board.Left, board + 10);
        EXPECT_TRUE(form.Field().Timer1.Enabled()) << "Return launched the ball";
    }
}

// The replay's time as the title shows it: minutes, and hours once there
// are any, then seconds, two digits wherever a number follows another.
TEST(ReplayTime, IsMinutesAndSecondsWithHoursWhenThereAreAny)
{
    const std::pair<std::int64_t, const char*> times[] = {
        {0, "0:00"},           {9'999, "0:09"},         {10'000, "0:10"},           {11'000, "0:11"},
        {59'999, "0:59"},      {600'000, "10:00"},      {610'000, "10:10"},         {3'599'000, "59:59"},
        {3'600'000, "1:00:00"}, {3'609'000, "1:00:09"}, {4'210'000, "1:10:10"},     {36'000'000, "10:00:00"},
    };
    for (const auto& [ms, clock] : times) {
        ReplayView view;
        view.replaying = true;
        view.atMs = ms;
        view.lengthMs = 4'210'000;
        EXPECT_EQ(ReplayTimeText(view), std::string(clock) + " / 1:10:10") << ms;
    }
}

// What the title says of a replay, the moment first so that a narrow title
// bar keeps it: the speed only when it is not the recorded one, the
// milliseconds while paused, and the hint while a message
// is held, in the room of the game's name.
TEST(ReplayTitle, PutsTheMomentFirstAndTellsOnlyWhatDiffers)
{
    struct Row {
        std::int64_t atMs;
        int speed;
        bool paused, holdsBox;
        const char* title;
    };
    const Row rows[] = {
        {33'250, RecordedSpeed, false, false, "0:33 / 1:18 \u2013 Tamblo"},
        {33'250, RecordedSpeed + 1, false, false, "0:33 / 1:18, 2\u00d7 \u2013 Tamblo"},
        {33'250, SlowestSpeed, false, false, "0:33 / 1:18, \u00bc\u00d7 \u2013 Tamblo"},
        {33'420, RecordedSpeed, true, false, "0:33.420 / 1:18, paused \u2013 Tamblo"},
        {33'440, RecordedSpeed, true, false, "0:33.440 / 1:18, paused \u2013 Tamblo"},
        {60'005, SlowestSpeed, true, false, "1:00.005 / 1:18, \u00bc\u00d7, paused \u2013 Tamblo"},
        {33'250, FastestSpeed, false, true, "0:33 / 1:18, 8\u00d7, Esc takes over"},
        {33'040, RecordedSpeed, true, true, "0:33.040 / 1:18, paused, Esc takes over"},
    };
    for (const Row& row : rows) {
        ReplayView view{true, row.atMs, 78'000, row.speed, row.paused, row.holdsBox};
        EXPECT_EQ(ReplayTitle(view), row.title);
        view.replaying = false;
        EXPECT_EQ(ReplayTitle(view), Caption);
    }
}

// The game may go on a moment after its recording has ended (Windows ending
// the session under it): nothing is written after the end line, and the
// recording replays.
TEST(Recorder, WritesNothingAfterItsEndLine)
{
    recording::StringSink out;
    Recorder recorder(out, 7);
    testing::FakeHost host;
    FormCore form(host, &recorder);
    form.Start();
    form.TimerFired(2);
    recorder.Finish(form.Field());
    const std::string ended = out.Text();
    form.TimerFired(2);
    form.KeyDown(KeyRight);
    recorder.Finish(form.Field());
    EXPECT_EQ(out.Text(), ended);
    EXPECT_NO_THROW(sim::ReplayedEnd(ended));
}

// A message the game opens and the player closes after the recording has
// ended writes nothing either: a recording ends with its end line.
TEST(Recorder, WritesNoMessageNorItsDismissalAfterItsEndLine)
{
    recording::StringSink out;
    Recorder recorder(out, 7);
    testing::FakeHost host;
    FormCore form(host, &recorder);
    form.Start();
    recorder.Finish(form.Field());
    const std::string ended = out.Text();
    EndGame(form.Field(), form.Services(), NoticeRemainder::AfterLanding);
    ASSERT_EQ(host.boxes.size(), 1u);
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    ASSERT_TRUE(host.boxes.empty());
    EXPECT_EQ(out.Text(), ended);
}

// A replay recorded with --record that fails with a message open: the
// player closes the message, and the program ends. The recording is the
// replayed game up to where it failed, written once, then the player's
// close and the end: it replays.
TEST(Recorder, RecordsAFailedReplayUpToWhereItFailedThenThePlayer)
{
    std::string text = Text(TAMBLO_PLAYED_RECORDING);
    const std::size_t notice = text.find(" notice ");
    ASSERT_NE(notice, std::string::npos);
    const std::size_t afterNotice = text.find('\n', text.find('\n', notice) + 1);  // the line after the message
    text.replace(afterNotice - 16, 16, "0000000000000000");
    const TemporaryFolder folder("recorder-following");
    const std::string replayed = folder / "diverging.recording";
    const std::string recorded = folder / "again.recording";
    std::ofstream(replayed, std::ios::binary) << text;
    RecordingSession session;
    std::string note;
    ASSERT_FALSE(session.Open(recorded, replayed, note).has_value());
    FakeHost host;
    FakeReplayTimer timer;
    FormCore form(host, session.Tap());
    form.Start();
    session.Started(form, timer);
    ::testing::internal::CaptureStderr();
    while (timer.due >= 0) {
        timer.now = timer.due;
        timer.due = -1;
        session.Replay()->PlayNext();
    }
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(session.Replay()->Failed());
    ASSERT_EQ(host.boxes.size(), 2u) << "the win's message, and the error over it";
    while (!host.boxes.empty())
        form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    session.Ending();
    form.CloseEveryBox();
    session.Finished(form.Field());
    const std::string again = Text(recorded);
    EXPECT_TRUE(again.starts_with(text.substr(0, text.find('\n', notice) + 1))) << again;
    const sim::SimRun run = sim::Simulate({recorded});
    EXPECT_EQ(run.status, 0) << run.err;
}

// A file made by hand may open more different messages than the game ever
// does: their texts are kept up to the replay's room for them, the last one
// it has room for included; the one after it reads as too many, and the
// replay goes otherwise than the game there.
TEST(Timeline, KeepsAsManyMessageTextsAsItHasRoomForThenSaysSo)
{
    std::string text = Text(TAMBLO_PLAYED_RECORDING);
    text.resize(text.find('\n', text.find(" FormCreate ")) + 1);
    constexpr int Room = 65'535;
    for (int i = 0; i <= Room; ++i)
        text += "9 notice m" + std::to_string(i) + "\n9 dismiss\n";
    ReplayPreparation preparation(text);
    preparation.Advance(std::numeric_limits<std::int64_t>::max(), [] { return std::int64_t{0}; });
    const Timeline& timeline = preparation.Events();
    ASSERT_EQ(timeline.Size(), 1 + 2 * (Room + 1));
    recording::RecordedEvent event;
    EXPECT_EQ(timeline.Read(1, event).text, "m0");
    EXPECT_EQ(timeline.Read(2 * Room - 1, event).text, "m" + std::to_string(Room - 1));
    EXPECT_EQ(timeline.Read(2 * Room + 1, event).text, "(one text too many)");
    EXPECT_EQ(event.event.kind, recording::EventKind::Notice);
}

// A recording past one of the reader's limits plays up to it: the note says
// where, and which limit.
TEST(RecordingSession, PlaysUpToALimitAndSaysWhichOne)
{
    std::string text = Text(TAMBLO_PLAYED_RECORDING);
    text.resize(text.find('\n', text.find(" FormCreate ")) + 1);
    for (int i = 0; i <= MaxOpenNotices; ++i)
        text += "9 notice Game Over\n";
    const TemporaryFolder folder("session-too-deep");
    const std::string path = folder / "too-deep.recording";
    std::ofstream(path, std::ios::binary) << text;
    RecordingSession session;
    std::string note;
    EXPECT_FALSE(session.Open("", path, note).has_value());
    EXPECT_EQ(note, recording::Quoted(path)
                        + ": line 104: messages nested more than 100 deep (the game's limit); the game goes on live from there");
    EXPECT_NE(session.Tap(), nullptr);
}

// The page hands the session a recording's bytes: what it refuses is named
// by the file's name as the player gave it, or as the link, never by a file
// of the page's own; and nothing is replayed.
TEST(RecordingSession, NamesRefusedBytesByTheFileOrAsTheLink)
{
    const std::string compact = sim::Simulate({"--compact", TAMBLO_NESTED_RECORDING}).out;
    ASSERT_FALSE(compact.empty());
    std::string diverging = compact;
    diverging.replace(diverging.rfind(' ') + 1, 16, "0000000000000000");
    struct Case {
        const char* what;
        std::string bytes;
        std::string fileName;
        std::string said;
    };
    const Case cases[] = {
        {"an empty file", "", "empty.recording", "'empty.recording': line 1: "},
        {"a line of text", "hello\n", "notes.txt", "'notes.txt': line 1: "},
        {"an empty link", "", "", "the link is damaged (what it carries is not a game)"},
        {"a link carrying a whole recording", sim::Text(TAMBLO_NESTED_RECORDING), "",
         "the link is damaged (what it carries is not a game)"},
        {"a link whose game diverges", diverging, "", "the link: line "},
        {"a file whose game diverges", diverging, "shared.txt", "'shared.txt': line "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSession session;
        std::string note;
        const auto error = session.OpenReplayBytes(c.bytes, c.fileName, note);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->substr(0, c.said.size()), c.said) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos) << *error;
        EXPECT_EQ(session.Replay(), nullptr);
    }
    RecordingSession good;
    std::string note;
    EXPECT_EQ(good.OpenReplayBytes(compact, "", note), std::nullopt);
    EXPECT_NE(good.Replay(), nullptr);
    EXPECT_EQ(note, "");
}

#if !defined(__SANITIZE_ADDRESS__)
// Reading a recording costs memory for its lines in flight, not for its
// events: a long file of short lines (messages opened and closed, some 30
// bytes an event) is read through before the game starts and again as it
// plays, and the session holds next to nothing of it meanwhile.
TEST(RecordingSession, HoldsALongRecordingInLessThanItsLinesTake)
{
    const TemporaryFolder folder("session-long");
    const std::string path = folder / "long.recording";
    constexpr int Messages = 400'000;
    {
        std::string firstLines = Text(TAMBLO_PLAYED_RECORDING);
        firstLines.resize(firstLines.find('\n', firstLines.find(" FormCreate ")) + 1);
        std::ofstream file(path, std::ios::binary);
        file << firstLines;
        for (int i = 0; i < Messages; ++i)
            file << "9 notice Game Over\n9 dismiss\n";
    }
    // Small blocks and large (mapped) ones alike.
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const std::size_t before = inUse();
    RecordingSession session;
    std::string note;
    ASSERT_FALSE(session.Open("", path, note).has_value());
    const std::size_t held = inUse() - before;
    // Each line is kept in 32 bytes, its text once for all.
    EXPECT_LT(held, std::size_t{2 * Messages} * 40) << "bytes held for " << 2 * Messages << " lines";
}
#endif

}  // namespace
}  // namespace tamblo::window

namespace tamblo::window {
namespace {

// The page's refusals, one style whatever the reader found: the reader's
// lines (as the session gives them) in a player's words.
TEST(ReplayWords, SayTheReadersLinesInOneStyle)
{
    const std::pair<const char*, const char*> rows[] = {
        {"the link: line 139: replay diverged: a foretold tick at 25856 ms, out of order",
         "This link cannot be replayed: this Tamblo plays its game another way: it may come from another version of "
         "Tamblo, or have been edited."},
        {"the link: line 1: unknown compact recording version '2' (this program reads version 1)",
         "This link cannot be replayed: it comes from another version of Tamblo."},
        {"the link: the link is damaged or cut short (its game stops partway)",
         "This link cannot be replayed: it is damaged or cut short."},
        {"the link: the link is damaged (what it carries is not a game)",
         "This link cannot be replayed: it is damaged or cut short."},
    };
    for (const auto& [technical, said] : rows)
        EXPECT_EQ(ReplayRefusal("", technical), said);

    RecordingSession session;
    std::string note;
    const auto refused = session.OpenReplayBytes("hello\n", "hello.recording", note);
    ASSERT_TRUE(refused);
    EXPECT_EQ(ReplayRefusal("hello.recording", *refused),
              "The file hello.recording cannot be replayed: it is not a Tamblo recording.")
        << *refused;
    EXPECT_EQ(ReplayingStatus("x.recording", ""), "Replaying the game.");
    EXPECT_EQ(ReplayingStatus("x.recording", "'x.recording': line 9: the recording stops without 'end' (cut short?)"),
              "Replaying the game up to where x.recording stops (it is damaged or cut short); then it goes on live.");
}

}  // namespace
}  // namespace tamblo::window
