// SPDX-License-Identifier: MIT
// The cost of one tick of the ball in flight, and proof that it allocates nothing.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "game/rules.h"

namespace {

using namespace tamblo;

class QuietPort final : public PlatformPort {
public:
    void ShowNotice(std::string_view) override {}
    void HideCursor() override {}
};

// Real play: rebounds, skull hits, falls; a lost ball is docked and launched again.
void BM_Timer1Tick(benchmark::State& state)
{
    Playfield pf;
    QuietPort port;
    FormCreate(pf, port);
    LaunchBall(pf);
    const long long allocationsBefore = g_allocations.load();
    for (auto _ : state) {
        Timer1Timer(pf, port);
        while (pf.OpenNotices.Open() > 0)
            CloseNotice(pf, port);  // the player closes the message at once
        if (!pf.Timer1.Enabled()) {
            DockBall(pf);
            LaunchBall(pf);
        }
        benchmark::DoNotOptimize(pf.Ball);
    }
    state.counters["allocations_per_tick"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - allocationsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Timer1Tick);

// The skull's step, the flame's fall: the other timers of a running game.
void BM_TargetAndFlameTicks(benchmark::State& state)
{
    Game game(1);
    Playfield& pf = game.pf;
    QuietPort port;
    FormCreate(pf, port);
    Timer5Timer(pf);
    for (auto _ : state) {
        Timer2Timer(game);
        Timer4Timer(pf, port);
        benchmark::DoNotOptimize(pf.Image1);
    }
}
BENCHMARK(BM_TargetAndFlameTicks);

}  // namespace
