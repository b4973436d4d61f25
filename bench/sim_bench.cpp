// SPDX-License-Identifier: MIT
// The simulator's throughput, in timer events per second, on a long script
// with its whole output going to /dev/null.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <string_view>

#include "bytes/memory_source.h"
#include "bytes/recording_file.h"
#include "sim/simulator_cli.h"
#include "bytes/string_sink.h"

namespace {

// An hour and a half of play: the ball is launched again 200 ms after each loss.
std::string LongScript()
{
    std::string script = "key 13\n";
    for (int i = 0; i < 27000; ++i)
        script += "press\nwait 200\n";
    return script;
}

long long CountTimerEvents(const std::string& script)
{
    tamblo::recording::MemorySource in(script);
    tamblo::recording::StringSink out, err;
    tamblo::sim::RunSimulator({}, in, out, err);
    long long events = 0;
    std::istringstream lines(out.Text());
    for (std::string line; std::getline(lines, line);)
        events += line.find(" Timer") != std::string::npos ? 1 : 0;
    return events;
}

void BM_SimulatorThroughput(benchmark::State& state)
{
    const std::string script = LongScript();
    const long long events = CountTimerEvents(script);
    tamblo::recording::File devNull;
    if (const auto error = tamblo::recording::OpenToWrite("/dev/null", devNull)) {
        state.SkipWithError(error->c_str());
        return;
    }
    for (auto _ : state) {
        tamblo::recording::MemorySource in(script);
        tamblo::recording::StringSink err;
        benchmark::DoNotOptimize(tamblo::sim::RunSimulator({}, in, devNull, err));
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["timer_events"] = static_cast<double>(events);
}
BENCHMARK(BM_SimulatorThroughput)->Unit(benchmark::kMillisecond);

}  // namespace
