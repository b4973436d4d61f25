// SPDX-License-Identifier: MIT
// A replay steered by the player: wherever it is sent, forwards, backwards,
// into one message or two, the window holds the game exactly as the
// simulator's own replay holds it after the same events, and playing on
// from there ends as the recording does.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "fake_host.h"
#include "core/form_core.h"
#include "bytes/memory_source.h"
#include "bytes/string_sink.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "replay/recording_session.h"
#include "replay/replayer.h"
#include "sim_run.h"
#include "core/virtual_keys.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using testing::FakeReplayTimer;

// The simulator's replay of the same recording, stopped after `played`
// events (a message its event opened counts with it).
struct SimulatorAt {
    SimulatorAt(const std::string& text, std::int64_t played)
        : source(text), reader(source), replay(reader, sink)
    {
        while (replay.State().eventsRead < played && replay.Step()) {
        }
    }
    recording::MemorySource source;
    recording::RecordingReader reader;
    recording::StringSink sink;
    sim::RecordingReplay replay;
};

// How many events the recording has at or before `ms` after FormCreate: read
// with the recording's own reader, not the replay's timeline.
std::int64_t EventsUpTo(const std::string& text, std::int64_t ms)
{
    recording::MemorySource source(text);
    recording::RecordingReader reader(source);
    recording::RecordedEvent event;
    std::int64_t count = 0, origin = -1;
    while (reader.Next(event) == recording::RecordingReader::Status::Event && event.event.kind != recording::EventKind::End) {
        if (origin < 0)
            origin = event.ms;
        if (event.ms - origin > ms)
            break;
        ++count;
    }
    return count;
}

class SteeredReplay {
public:
    explicit SteeredReplay(const std::string& text)
        : text_(text), replayer_(std::make_unique<recording::MemorySource>(text)), form_(host_, &replayer_)
    {
        host_.core = &form_;
        form_.Start();
        replayer_.Start(form_, timer_);
    }

    // Real time passes; the replay plays what falls due.
    void Wait(std::int64_t ms)
    {
        const std::int64_t until = timer_.now + ms;
        while (timer_.due >= 0 && timer_.due <= until) {
            timer_.now = timer_.due;
            timer_.due = -1;
            replayer_.PlayNext();
        }
        timer_.now = until;
    }
    void Key(std::uint16_t vk) { form_.KeyDown(vk); }
    void SeekTo(std::int64_t ms) { form_.Replay()->SeekTo(ms); }
    void PlayToTheEnd() { Wait(24 * 3600 * 1000); }

    // The window's game equals the simulator's after as many events.
    void ExpectAsTheSimulator() const
    {
        const SimulatorAt sim(text_, replayer_.Played());
        const sim::ReplayState& expected = sim.replay.State();
        EXPECT_EQ(expected.eventsRead, replayer_.Played());
        EXPECT_EQ(sim::StateWords(form_.Field()), sim::StateWords(expected.game.pf));
        EXPECT_EQ(form_.Field().OpenNotices, expected.game.pf.OpenNotices);
        ASSERT_EQ(static_cast<int>(host_.boxes.size()), expected.game.pf.OpenNotices.Open());
        for (std::size_t i = 0; i < host_.boxes.size(); ++i) {
            EXPECT_EQ(host_.boxes[i].text, expected.game.OpenNoticeText(static_cast<int>(i)));
            EXPECT_TRUE(host_.boxes[i].held);
        }
    }

    const std::string& Text() const { return text_; }
    FakeHost& Host() { return host_; }
    FormCore& Form() { return form_; }
    Replayer& Replay() { return replayer_; }

private:
    std::string text_;
    FakeHost host_;
    FakeReplayTimer timer_;
    Replayer replayer_;
    FormCore form_;
};

// The nested-message game: "Game Over" opens at 4560 ms, "Game Over!" over
// it at 11200 ms, both close at 19200 ms, the recording ends there.
struct Seek {
    const char* what;
    std::int64_t playFirstMs;  // the replay plays this long first
    std::int64_t toMs;
    int openBoxes;
    std::int64_t shownMs;  // where the replay says it stands
};

const Seek Seeks[] = {
    {"forward", 0, 3000, 0, 3000},
    {"backward", 4000, 1000, 0, 1000},
    {"into the open message", 0, 6000, 1, 6000},
    {"into two nested messages", 0, 15000, 2, 15000},
    {"back into one message from two", 16000, 9000, 1, 9000},
    {"to the start", 7000, 0, 0, 0},
    {"to the end", 0, 19200, 0, 19200},
    {"past the end", 2000, 99000, 0, 19200},
    {"before the start", 2000, -5000, 0, 0},
};

void PrintTo(const Seek& seek, std::ostream* out)
{
    *out << seek.what;
}

class ReplaySeek : public ::testing::TestWithParam<Seek> {};

TEST_P(ReplaySeek, HoldsTheGameAsTheSimulatorDoesAndPlaysOnToTheSameEnd)
{
    const Seek& seek = GetParam();
    const std::string text = sim::Text(TAMBLO_NESTED_RECORDING);
    SteeredReplay replay(text);
    replay.Key(vk::Space);  // paused: the moment stays put
    replay.Wait(seek.playFirstMs);
    replay.Key(vk::Space);
    replay.Wait(seek.playFirstMs);
    replay.Key(vk::Space);
    replay.SeekTo(seek.toMs);
    EXPECT_EQ(replay.Replay().Played(), std::max<std::int64_t>(EventsUpTo(text, seek.shownMs), 1));
    EXPECT_EQ(replay.Replay().View().atMs, seek.shownMs);
    EXPECT_EQ(static_cast<int>(replay.Host().boxes.size()), seek.openBoxes);
    replay.ExpectAsTheSimulator();
    replay.Wait(60000);  // paused: nothing moves
    replay.ExpectAsTheSimulator();

    replay.Key(vk::Space);
    replay.PlayToTheEnd();
    EXPECT_TRUE(replay.Host().errors.empty()) << replay.Host().errors.front();
    EXPECT_TRUE(replay.Replay().Live());
    EXPECT_EQ(sim::StateWords(replay.Form().Field()), sim::StateWords(sim::ReplayedEnd(text)));
}

INSTANTIATE_TEST_SUITE_P(Moments, ReplaySeek, ::testing::ValuesIn(Seeks),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Every key of a replay, played through the played game (the win's message
// opens 24.5 s in): wherever they leave it, it is the simulator's game.
TEST(ReplayKeys, SteerTheReplayAndLeaveTheGameAsTheSimulatorHasIt)
{
    const std::string text = sim::Text(TAMBLO_PLAYED_RECORDING);
    SteeredReplay replay(text);
    struct Step {
        std::uint16_t key;
        std::int64_t waitMs;
    };
    const Step steps[] = {
        {vk::Up, 1000},         {vk::Plus, 1000},  {vk::NumpadAdd, 500}, {vk::Right, 0},
        {vk::Space, 700},       {vk::Right, 0},    {vk::Right, 0},       {vk::Left, 0},
        {vk::Left, 0},          {vk::Left, 0},     {vk::Space, 300},     {vk::Down, 500},
        {vk::Minus, 500},       {vk::Left, 100},   {vk::End, 1000},      {vk::Home, 100},
        {vk::Right, 100},       {vk::Right, 100},  {vk::Right, 100},     {vk::Right, 100},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("key " + std::to_string(step.key) + " at " + std::to_string(replay.Replay().View().atMs) + " ms");
        replay.Key(step.key);
        replay.Wait(step.waitMs);
        replay.ExpectAsTheSimulator();
        if (::testing::Test::HasFailure())
            return;
    }
    EXPECT_TRUE(replay.Replay().View().paused);
    replay.Key(vk::Space);
    replay.PlayToTheEnd();
    EXPECT_TRUE(replay.Host().errors.empty());
    EXPECT_EQ(sim::StateWords(replay.Form().Field()), sim::StateWords(sim::ReplayedEnd(text)));
}

TEST(ReplayKeys, SetTheSpeedPauseAndStepOneTick)
{
    const std::string text = sim::Text(TAMBLO_PLAYED_RECORDING);
    SteeredReplay replay(text);
    Replayer& replayer = replay.Replay();
    const auto speed = [&] { return replayer.View().speed; };
    replay.Key(vk::Up);
    replay.Key(vk::Up);
    EXPECT_EQ(speed(), RecordedSpeed + 2);
    replay.Wait(1000);
    EXPECT_EQ(replayer.View().atMs, 4000) << "a second at 4×";
    for (int i = 0; i < 9; ++i)
        replay.Key(vk::Up);
    EXPECT_EQ(speed(), FastestSpeed);
    for (int i = 0; i < 9; ++i)
        replay.Key(vk::Minus);
    EXPECT_EQ(speed(), SlowestSpeed);
    replay.Wait(1000);
    EXPECT_EQ(replayer.View().atMs, 4250) << "a second at a quarter";

    replay.Key(vk::Space);
    EXPECT_TRUE(replayer.View().paused);
    const std::int64_t before = replayer.Played();
    replay.Key(vk::Right);
    EXPECT_EQ(replayer.Events().KindAt(replayer.Played() - 1), recording::EventKind::Timer) << "a tick was the last";
    for (std::int64_t i = before; i < replayer.Played() - 1; ++i)
        EXPECT_NE(replayer.Events().KindAt(i), recording::EventKind::Timer) << "and the only one";
    EXPECT_EQ(replayer.View().atMs, replayer.Events().OffsetAt(replayer.Played() - 1));
    replay.Key(vk::Right);
    replay.Key(vk::Left);
    replay.Key(vk::Left);
    EXPECT_EQ(replayer.Played(), before) << "two ticks on, two back";

    const ReplayView shown = replay.Host().replay;
    EXPECT_TRUE(shown.replaying && shown.paused);
    EXPECT_EQ(shown.speed, SlowestSpeed);
    EXPECT_EQ(shown.atMs / 1000, replayer.View().atMs / 1000);
    EXPECT_TRUE(ReplayStatus(shown).ends_with(", paused"));
    replay.Key(vk::End);
    EXPECT_EQ(replayer.View().atMs, replayer.View().lengthMs);
    EXPECT_TRUE(replayer.View().paused) << "the end waits for the player";
    replay.Key(vk::Space);
    replay.Wait(0);
    EXPECT_TRUE(replayer.Live());
    EXPECT_FALSE(replay.Host().replay.replaying);
}

// Esc takes the game over at the moment shown, messages and all: the real
// timers run and the messages are the player's.
TEST(ReplayKeys, EscTakesTheGameOverWhereTheReplayStands)
{
    const std::string text = sim::Text(TAMBLO_NESTED_RECORDING);
    SteeredReplay replay(text);
    replay.SeekTo(15000);
    replay.Key(vk::Escape);
    EXPECT_TRUE(replay.Replay().Live());
    EXPECT_FALSE(replay.Host().replay.replaying);
    const SimulatorAt sim(text, EventsUpTo(text, 15000));
    EXPECT_EQ(sim::StateWords(replay.Form().Field()), sim::StateWords(sim.replay.State().game.pf));
    ASSERT_EQ(replay.Host().boxes.size(), 2u);
    EXPECT_FALSE(replay.Host().boxes[1].held);
    EXPECT_TRUE(replay.Host().Running(2));
    replay.Form().AnswerBox(replay.Host().Innermost(), BoxAnswer::Ok);
    replay.Form().AnswerBox(replay.Host().Innermost(), BoxAnswer::Ok);
    EXPECT_TRUE(replay.Host().boxes.empty());
    const std::int32_t board = replay.Form().Field().Board.Left;
    replay.Form().KeyDown(board < 200 ? KeyRight : KeyLeft);
    EXPECT_NE(replay.Form().Field().Board.Left, board);
}

// What the port is shown: paused, every tick on or back is a new moment in
// the title; a message the replay holds (OK greyed) brings the hint that Esc
// takes the game over, and the hint goes with the message.
TEST(ReplayShown, APausedTickChangesTheTitleAndAHeldMessageSaysEscTakesOver)
{
    const std::string text = sim::Text(TAMBLO_NESTED_RECORDING);
    SteeredReplay replay(text);
    const auto title = [&] { return ReplayTitle(replay.Host().replay); };
    replay.Wait(3000);
    EXPECT_FALSE(replay.Host().replay.holdsBox);
    EXPECT_EQ(title().find("Esc"), std::string::npos) << title();
    replay.Key(vk::Space);
    std::string before = title();
    for (const std::uint16_t key : {vk::Right, vk::Right, vk::Left}) {
        replay.Key(key);
        EXPECT_EQ(replay.Host().replay.atMs, replay.Replay().View().atMs) << "the moment shown is the tick's";
        EXPECT_NE(title(), before) << "a tick changes the title";
        before = title();
    }
    replay.SeekTo(6000);
    EXPECT_TRUE(replay.Host().replay.holdsBox);
    EXPECT_EQ(title(), "0:06.000 / 0:19, paused, Esc takes over");
    EXPECT_EQ(replay.Host().boxes.at(0).text, "Game Over") << "the message's own text stays";
    replay.SeekTo(1000);
    EXPECT_FALSE(replay.Host().replay.holdsBox);
    replay.SeekTo(15000);
    replay.Key(vk::Space);
    replay.Wait(4500);
    EXPECT_FALSE(replay.Host().replay.holdsBox) << "both closed at 19.2 s, the hint with them";
}

}  // namespace
}  // namespace tamblo::window

namespace tamblo::window {
namespace {

// Recorded as well as replayed: the game the player took over after a seek
// is written as it went, the replayed part up to the moment shown first, and
// that recording replays in the simulator to its end.
TEST(ReplayRecorded, AGameTakenOverAfterASeekRecordsAsItWentAndReplaysInTheSimulator)
{
    const sim::TemporaryFolder folder("replay-taken-over");
    const std::string path = folder / "taken-over.recording";
    const std::string replayed = folder / "to-take-over.recording";
    {
        std::ofstream file(replayed, std::ios::binary);
        file << sim::Text(TAMBLO_NESTED_RECORDING);
    }
    struct Case {
        const char* what;
        std::int64_t seekMs;
        std::vector<std::uint16_t> afterSeek;
    };
    const Case cases[] = {
        {"a seek back, then Esc", 3000, {vk::Escape}},
        {"into two messages, then Esc", 15000, {vk::Escape}},
        {"paused a tick on, then Esc", 6000, {vk::Space, vk::Right, vk::Escape}},
        {"to the end, then on to the end of the replay", 0, {vk::End, vk::Space}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSession session;
        session.ReplaceExisting(true);  // each case records over the one before
        std::string note;
        ASSERT_FALSE(session.Open(path, replayed, note).has_value());
        FakeHost host;
        FakeReplayTimer timer;
        FormCore form(host, session.Tap());
        form.Start();
        session.Started(form, timer);
        const auto wait = [&](std::int64_t ms) {
            const std::int64_t until = timer.now + ms;
            while (timer.due >= 0 && timer.due <= until) {
                timer.now = timer.due;
                timer.due = -1;
                session.Replay()->PlayNext();
            }
            timer.now = until;
        };
        wait(8000);
        form.Replay()->SeekTo(c.seekMs);
        for (const std::uint16_t key : c.afterSeek)
            form.KeyDown(key);
        wait(100);
        ASSERT_TRUE(session.Replay()->Live());
        while (!host.boxes.empty())
            form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
        for (int i = 0; i < 30; ++i) {
            form.TimerFired(2);
            form.KeyDown(KeyLeft);
        }
        session.Ending();
        form.CloseEveryBox();
        session.Finished(form.Field());

        const std::string recorded = sim::Text(path);
        const sim::SimRun run = sim::Simulate({path});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(sim::StateWords(sim::ReplayedEnd(recorded)), sim::StateWords(form.Field()));
    }
}

}  // namespace
}  // namespace tamblo::window
