// SPDX-License-Identifier: MIT
// How quickly a replay goes to any moment of a one-hour game, and what its
// copies of the game cost: a game played at random at a person's pace for an
// hour, replayed in the window core with a platform that draws nothing; each
// seek goes to a moment drawn at random and builds the frame the window
// would draw. The goals: a seek within 16 ms on the desktop, the copies
// under 4 MB for the hour. Prints the figures, asserts nothing.
//   seek_bench [FILE]   (with FILE: only writes the hour's game there)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "core/form_core.h"
#include "core/form_host.h"
#include "bytes/memory_source.h"
#include "random_game.h"
#include "replay/replay_preparation.h"
#include "core/replay_timer.h"
#include "replay/replayer.h"
#include "core/still_host.h"

namespace {

using namespace tamblo::window;
using Clock = std::chrono::steady_clock;

// The replay's clock moves only when told: to each call back, or not at all
// while the seeks are timed.
class StepClock final : public ReplayTimer {
public:
    void CallBackIn(std::int64_t ms) override { due = now + ms; }
    void CancelCallBack() override { due = -1; }
    std::int64_t NowMs() const override { return now; }
    std::int64_t now = 0;
    std::int64_t due = -1;
};

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

// With a file's name, the hour's game is written there too, for the page's
// measurement of the same.
int main(int argc, char** argv)
{
    constexpr std::int64_t HourMs = 3600 * 1000;
    const std::string whole = tamblo::sim::RandomGame(7, true).Play(HourMs);
    std::printf("a one-hour game at a person's pace: %zu bytes recorded\n", whole.size());
    if (argc > 1) {
        std::ofstream(argv[1], std::ios::binary) << whole;
        return 0;
    }

    // As a window opens it: the first event at once, the rest a slice of
    // 20 ms at a time behind the replay.
    {
        const Clock::time_point opening = Clock::now();
        ReplayPreparation preparation(whole);
        preparation.ReadFirstEvent();
        const double firstMs = MsSince(opening);
        double longestMs = 0;
        int slices = 0;
        while (!preparation.Done()) {
            const Clock::time_point slice = Clock::now();
            preparation.Advance(20, [slice] { return static_cast<std::int64_t>(MsSince(slice)); });
            longestMs = std::max(longestMs, MsSince(slice));
            ++slices;
        }
        std::printf("made ready behind the replay: the first event in %.2f ms, then %d slices (the longest %.1f ms, "
                    "goal: 50 ms), %.1f ms in all\n",
                    firstMs, slices, longestMs, MsSince(opening));
    }

    const Clock::time_point loading = Clock::now();
    StillHost platform;
    StepClock clock;
    Replayer replayer(std::make_unique<tamblo::recording::MemorySource>(whole));
    const double loadMs = MsSince(loading);
    FormCore form(platform, &replayer);
    form.Start();
    replayer.Start(form, clock);
    std::printf("read, checked and copies made in one go: %.1f ms\n", loadMs);
    std::printf("events kept: %lld, in %.2f MB\n", static_cast<long long>(replayer.Events().Size()),
                replayer.Events().Bytes() / 1e6);
    std::printf("copies: %zu of %zu bytes, every %lld ms: %.2f MB (goal: under 4 MB)\n", replayer.Copies().Count(),
                sizeof(tamblo::window::GameCopy), static_cast<long long>(ReplayCopies::EveryMs),
                replayer.Copies().Bytes() / 1e6);

    std::mt19937 random(1);
    std::uniform_int_distribution<std::int64_t> moment(0, replayer.Events().LengthMs());
    std::vector<double> seeks;
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t to = moment(random);
        const Clock::time_point start = Clock::now();
        replayer.SeekTo(to);
        const Frame frame = form.NextFrame();
        seeks.push_back(MsSince(start));
        if (frame.Size() == 0)
            std::printf("(no frame)\n");
    }
    std::sort(seeks.begin(), seeks.end());
    std::printf("seek and frame, 2000 moments at random: median %.3f ms, 99th %.3f ms, worst %.3f ms (goal: 16 ms)\n",
                seeks[seeks.size() / 2], seeks[seeks.size() * 99 / 100], seeks.back());

    // The hour replayed at its pace from the start, call back after call
    // back, as a window's timer gives them: the line read keeps its room, so
    // only the first long texts (a win's message, the end's words) allocate.
    replayer.SeekTo(0);
    const std::int64_t playedBefore = replayer.Played();
    const long long allocationsBefore = g_allocations.load();
    while (clock.due >= 0 && !replayer.Live()) {
        clock.now = clock.due;
        clock.due = -1;
        replayer.PlayNext();
    }
    std::printf("the hour replayed from the start: %lld events, %lld allocations (goal: none)%s\n",
                static_cast<long long>(replayer.Played() - playedBefore), g_allocations.load() - allocationsBefore,
                replayer.Live() ? "" : " (it did not reach its end)");
    return 0;
}
