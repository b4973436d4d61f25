// SPDX-License-Identifier: MIT
// A recording made in the window keeps the game's clock: each tick is written
// at the moment it fell due, however late the port's alarm rang, so that the
// compact form foretells it; and a recording's time never goes back, even
// when a long catch-up is cut into slices with the player's input between.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compact/compaction.h"
#include "fake_host.h"
#include "core/form_core.h"
#include "bytes/memory_source.h"
#include "replay/recorder.h"
#include "format/recording_reader.h"
#include "bytes/string_sink.h"
#include "core/virtual_keys.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;

std::string Compact(const std::string& recording)
{
    recording::MemorySource in(recording);
    recording::RecordingReader reader(in);
    recording::StringSink out;
    recording::Compaction(reader, out).Run();
    return out.Text();
}

// Each line's time, and the ticks of timer n among them.
struct Lines {
    std::vector<std::int64_t> ms;
    std::vector<std::int64_t> ticks;
};

Lines Read(const std::string& recording, int timer)
{
    Lines lines;
    std::istringstream in(recording);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::int64_t ms = 0;
        std::string kind;
        if (!(words >> ms >> kind))
            continue;
        lines.ms.push_back(ms);
        if (kind == "Timer" + std::to_string(timer) + "Timer")
            lines.ticks.push_back(ms);
    }
    return lines;
}

// A compact line that spells a tick out: "MS N", a timer's number alone.
int SpelledTicks(const std::string& compact)
{
    int spelled = 0;
    std::istringstream in(compact);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second, third;
        words >> first >> second;
        if (!(words >> third) && second.size() == 1 && second[0] >= '1' && second[0] <= '5'
            && first.find_first_not_of("0123456789") == std::string::npos)
            ++spelled;
    }
    return spelled;
}

// Every tick costs the machine a millisecond: a long catch-up runs past its
// slice and is cut.
class BusyHost final : public FakeHost {
public:
    void Ticked(int) override { ++now; }
};

struct ClockCase {
    const char* name;
    LateTicks mode;
    std::int64_t lateMs;  // each alarm rings this late
    std::vector<std::int64_t> ticks;  // Timer2's lines
    int spelled;  // ticks the compact form spells out: those that missed an interval, and the next after each
};

class RecordedOnTheClock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(RecordedOnTheClock, EachTickIsWrittenWhereTheClockPutsItAndTheCompactFormForetellsIt)
{
    const ClockCase& row = GetParam();
    recording::StringSink out;
    auto recorder = std::make_unique<Recorder>(out, 5);
    FakeHost host;
    host.now = 1000;
    {
        FormCore form(host, recorder.get(), row.mode);
        form.Start();
        form.KeyDown(vk::Return);
        host.RunUntil(form, 1100, row.lateMs);
        host.now += 3;
        form.KeyDown(vk::Left);
        host.RunUntil(form, 1260, row.lateMs);
        recorder->Finish(form.Field());
    }
    recorder.reset();
    const std::string text = out.Text();
    EXPECT_EQ(Read(text, 2).ticks, row.ticks) << text;
    EXPECT_EQ(SpelledTicks(Compact(text)), row.spelled) << Compact(text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RecordedOnTheClock,
    ::testing::Values(ClockCase{"OnTime", LateTicks::SlowDown, 0, {50, 100, 150, 200, 250}, 0},
                      ClockCase{"ALittleLate", LateTicks::SlowDown, 9, {50, 100, 150, 200, 250}, 0},
                      // The ball's 20 ms timer misses whole intervals here
                      // (once, now, and foretold from there); the skull's
                      // 50 ms one keeps its moments.
                      ClockCase{"LateByAnInterval", LateTicks::SlowDown, 25, {50, 100, 150, 200}, 6},
                      ClockCase{"OnThePage", LateTicks::CatchUp, 9, {50, 100, 150, 200, 250}, 0}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

// Five seconds behind (a page in a background tab), the catch-up is cut into
// slices, and the player's key comes between two of them: the ticks before it
// go first, and no line's time is before the one above it.
TEST(RecordedOnTheClock, ACatchUpCutIntoSlicesNeverGoesBackInTime)
{
    recording::StringSink out;
    auto recorder = std::make_unique<Recorder>(out, 5);
    BusyHost host;
    {
        FormCore form(host, recorder.get(), LateTicks::CatchUp);
        form.Start();
        form.KeyDown(vk::Return);
        host.now = 5000;
        host.alarm.reset();
        form.AlarmRang(host.now);  // cut after a slice
        form.KeyDown(vk::Right);
        host.RunUntil(form, host.now + 100);
        recorder->Finish(form.Field());
    }
    recorder.reset();
    const Lines lines = Read(out.Text(), 2);
    for (std::size_t i = 1; i < lines.ms.size(); ++i)
        ASSERT_LE(lines.ms[i - 1], lines.ms[i]) << "line " << i + 2;
    EXPECT_GE(lines.ticks.size(), 100u);  // every tick of the five seconds came
}

}  // namespace
}  // namespace tamblo::window
