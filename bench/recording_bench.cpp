// SPDX-License-Identifier: MIT
// What recording costs the game per event: one line written and its
// playfield's check value worked out, into a file's buffer. Reports the heap
// allocations per line, which must be none.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "format/playfield_check.h"
#include "bytes/recording_file.h"
#include "format/recording_writer.h"

namespace {

void BM_RecordTimerTick(benchmark::State& state)
{
    tamblo::recording::File devNull;
    if (const auto error = tamblo::recording::OpenToWrite("/dev/null", devNull)) {
        state.SkipWithError(error->c_str());
        return;
    }
    tamblo::recording::RecordingWriter writer(devNull);
    writer.Header(1);
    tamblo::Playfield pf;
    std::int64_t ms = 0;
    const long long before = g_allocations.load();
    for (auto _ : state) {
        ms += 20;
        ++pf.BallTicks;
        writer.Handler(ms, {tamblo::recording::EventKind::Timer, 1}, pf);
    }
    state.counters["allocations/line"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RecordTimerTick);

void BM_PlayfieldCheck(benchmark::State& state)
{
    tamblo::Playfield pf;
    for (auto _ : state) {
        ++pf.BallTicks;
        benchmark::DoNotOptimize(tamblo::recording::PlayfieldCheck(pf));
    }
}
BENCHMARK(BM_PlayfieldCheck);

}  // namespace
