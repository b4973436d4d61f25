// SPDX-License-Identifier: MIT
// A long replay opens at once and is made ready behind it, a slice at a
// time: its first frame comes before the recording is checked, the port is
// told how far the check has come, a moment beyond it waits for it and
// then holds the simulator's game, and the copies for seeking are those a
// preparation made in one go would make.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include "compact/compaction.h"
#include "fake_host.h"
#include "core/form_core.h"
#include "bytes/memory_source.h"
#include "random_game.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "replay/recording_session.h"
#include "replay/replay_preparation.h"
#include "replay/replayer.h"
#include "sim_run.h"
#include "bytes/string_sink.h"
#include "core/virtual_keys.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using testing::FakeReplayTimer;

// A replay's call back under a clock that moves a millisecond each time it
// is read: a slice of the preparation then takes as many events whatever
// the machine.
class TickingTimer final : public ReplayTimer {
public:
    void CallBackIn(std::int64_t ms) override { due = now + ms; }
    void CancelCallBack() override { due = -1; }
    std::int64_t NowMs() const override { return now++; }

    mutable std::int64_t now = 0;
    std::int64_t due = -1;
};

constexpr std::int64_t GameMs = 20 * 60 * 1000;

const std::string& LongGame()
{
    static const std::string whole = sim::RandomGame(11, true).Play(GameMs);
    return whole;
}

std::string Compacted(const std::string& whole)
{
    recording::MemorySource in(whole);
    recording::RecordingReader reader(in);
    recording::StringSink out;
    recording::Compaction(reader, out).Run();
    return out.Text();
}

// The simulator's replay of the whole recording after `played` events.
std::string SimulatorAfter(const std::string& whole, std::int64_t played)
{
    recording::MemorySource source(whole);
    recording::RecordingReader reader(source);
    recording::StringSink sink;
    sim::RecordingReplay replay(reader, sink);
    while (replay.State().eventsRead < played && replay.Step()) {
    }
    return sim::StateWords(replay.Field());
}

struct Form {
    const char* what;
    bool compact;
};

const Form Forms[] = {{"whole", false}, {"compact", true}};

class ReplayPreparationTest : public ::testing::TestWithParam<Form> {};

TEST_P(ReplayPreparationTest, TheFirstFrameComesFirstAndAMomentBeyondTheCheckWaitsForIt)
{
    const std::string& whole = LongGame();
    auto preparation = std::make_unique<ReplayPreparation>(GetParam().compact ? Compacted(whole) : whole);
    preparation->ReadFirstEvent();
    FakeHost host;
    TickingTimer timer;
    Replayer replayer(std::move(preparation), "");
    FormCore form(host, &replayer);
    form.Start();
    replayer.Start(form, timer);

    EXPECT_GT(form.NextFrame().Size(), 0u) << "the first frame";
    EXPECT_FALSE(replayer.Preparation().Done()) << "drawn before the recording is checked";
    EXPECT_TRUE(host.replay.checking);
    EXPECT_LT(host.replay.checkedPercent, 100);
    EXPECT_EQ(replayer.Played(), 1) << "FormCreate";

    constexpr std::int64_t Moment = GameMs - 60000;
    form.KeyDown(vk::Space);  // paused: the moment stays put once reached
    form.Replay()->SeekTo(Moment);
    EXPECT_TRUE(host.replay.waiting);
    EXPECT_NE(ReplayStatus(host.replay).find("going there once checked, "), std::string::npos) << ReplayStatus(host.replay);
    EXPECT_EQ(replayer.Played(), 1) << "the game stays as it was";

    int slices = 0;
    while (host.replay.waiting && timer.due >= 0) {
        timer.now = std::max(timer.now, timer.due);
        timer.due = -1;
        replayer.PlayNext();
        ++slices;
    }
    EXPECT_GT(slices, 10) << "the recording is checked a slice at a time";
    EXPECT_TRUE(replayer.Preparation().Done() || replayer.Events().LengthMs() > Moment);
    EXPECT_EQ(replayer.View().atMs, Moment);
    EXPECT_EQ(sim::StateWords(form.Field()), SimulatorAfter(whole, replayer.Played()));
    EXPECT_EQ(replayer.Events().CountUpTo(Moment), replayer.Played());

    form.KeyDown(vk::Space);
    while (!replayer.Live() && timer.due >= 0) {
        timer.now = std::max(timer.now, timer.due);
        timer.due = -1;
        replayer.PlayNext();
    }
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_TRUE(replayer.Live());
    EXPECT_EQ(sim::StateWords(form.Field()), sim::StateWords(sim::ReplayedEnd(whole)));

    // Made a slice at a time, the copies are those made in one go.
    const Replayer atOnce(std::make_unique<recording::MemorySource>(whole));
    EXPECT_EQ(replayer.Events().Size(), atOnce.Events().Size());
    EXPECT_EQ(replayer.Copies().Count(), atOnce.Copies().Count());
    EXPECT_EQ(replayer.Copies().Reach(), atOnce.Copies().Reach());
    for (std::int64_t played = 1; played < atOnce.Events().Size(); played += 997)
        EXPECT_EQ(replayer.Copies().Before(played).played, atOnce.Copies().Before(played).played) << played;
}

// An hour cut short in its last line: the window opens before the reading
// gets there (on any machine but a very fast one), and the cut is told
// once, whenever it is found, and the replay plays up to it, then goes live.
TEST(ReplayPreparation, ACutFoundBehindTheReplayIsToldOnceAndPlaysToItsLastWholeLine)
{
    static const std::string whole = sim::RandomGame(12, true).Play(60 * 60 * 1000);
    const std::string path = ::testing::TempDir() + "replay-preparation-cut-"
        + std::to_string(reinterpret_cast<std::uintptr_t>(&whole)) + ".recording";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(whole.data(), 1, whole.size() - 5, file);
        std::fclose(file);
    }
    RecordingSession session;
    std::vector<std::string> told;
    session.WhenNoted([&told](const std::string& late) { told.push_back(late); });
    std::string note;
    ASSERT_EQ(session.Open("", path, note), std::nullopt);
    if (!note.empty())
        told.push_back(note);
    FakeHost host;
    FakeReplayTimer timer;
    FormCore form(host, session.Tap());
    form.Start();
    session.Started(form, timer);
    Replayer& replayer = *session.Replay();
    while (!replayer.Live() && timer.due >= 0) {
        timer.now = timer.due;
        timer.due = -1;
        replayer.PlayNext();
    }
    std::remove(path.c_str());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(": the last line is cut short (no newline at its end); the game goes on live from there"),
              std::string::npos) << told[0];
    EXPECT_TRUE(host.errors.empty()) << host.errors.front();
    EXPECT_TRUE(replayer.Live());
    EXPECT_EQ(replayer.Played(), replayer.Events().Size()) << "every whole line played";
}

// A compact line may stand for any number of ticks: one that stands for
// more than any game holds is expanded only up to the whole form's limit,
// then refused, in slices that each end.
TEST(ReplayPreparation, AnExpansionWithoutEndStopsAtItsLimit)
{
    std::string compact = Compacted(LongGame());
    std::size_t third = 0;
    for (int line = 0; line < 3; ++line)
        third = compact.find('\n', third) + 1;
    compact.insert(third, "r 9007199254740991\n");
    ReplayPreparation preparation(std::move(compact), std::size_t{1} << 20);
    int slices = 0;
    while (!preparation.Advance(INT64_MAX, [] { return std::int64_t{0}; }, 10000) && slices < 1000)
        ++slices;
    EXPECT_TRUE(preparation.Done());
    EXPECT_TRUE(preparation.ExpansionFailed());
    EXPECT_NE(preparation.Error().find("more than 1 MiB of recording once expanded"), std::string::npos)
        << preparation.Error();
    EXPECT_LT(slices, 1000);
}

INSTANTIATE_TEST_SUITE_P(Forms, ReplayPreparationTest, ::testing::ValuesIn(Forms),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tamblo::window
