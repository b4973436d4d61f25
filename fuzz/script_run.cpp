// SPDX-License-Identifier: MIT
#include "script_run.h"

#include <algorithm>
#include <cstdint>

#include "bounded_sink.h"
#include "error_text.h"
#include "bytes/line_reader.h"
#include "bytes/memory_source.h"
#include "bytes/quoted.h"
#include "sim/script_command.h"
#include "sim/simulation.h"

namespace tamblo::fuzz {
namespace {

using sim::ScriptCommand;

// Checks the parser's promise about ranges before Run narrows the values. A key of 65536, for
// example, would turn into 0 in the cast to 16 bits and go unnoticed.
bool InRange(const ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    const auto within = [](std::int64_t v, std::int64_t lo, std::int64_t hi) { return lo <= v && v <= hi; };
    switch (command.kind) {
    case Kind::Nothing:
    case Kind::Press: return true;
    case Kind::Wait:
    case Kind::Notice: return within(command.first, 0, INT32_MAX);
    case Kind::Key: return within(command.first, 0, UINT16_MAX);
    case Kind::Move: return within(command.first, INT16_MIN, INT16_MAX) && within(command.second, INT16_MIN, INT16_MAX);
    }
    // Reached only by a kind that is none of the enumerators above, which counts as out of range.
    return false;
}

// False once the run has used up its virtual time.
bool Run(sim::Simulation& simulation, const ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Nothing: break;
    // Cuts the wait to the time left: at 59000 ms, a wait of 5000 becomes 1000.
    case Kind::Wait: simulation.Wait(std::min(command.first, MaxScriptMs - simulation.Now())); break;
    case Kind::Key: simulation.Key(static_cast<std::uint16_t>(command.first)); break;
    case Kind::Press: simulation.Press(); break;
    case Kind::Move:
        simulation.Move(static_cast<std::int32_t>(command.first), static_cast<std::int32_t>(command.second));
        break;
    case Kind::Notice: simulation.SetNoticeDuration(std::min(command.first, MaxNoticeMs)); break;
    }
    return simulation.Now() < MaxScriptMs;
}

// Leaves end at Script when the input runs out and also when a fault stops the loop, so a caller
// must look at fault to tell the two apart.
void RunLines(recording::LineReader& reader, sim::Simulation& simulation, ScriptRun& run)
{
    std::string line;
    for (;;) {
        const recording::LineReader::Result result = reader.Next(line);
        if (result == recording::LineReader::Result::TooLong) {
            run.end = ScriptRun::End::LineTooLong;
            return;
        }
        if (result != recording::LineReader::Result::Line)
            return;
        const sim::ParsedLine parsed = sim::ParseScriptLine(line);
        if (!parsed.error.empty()) {
            ++run.badLines;
            // Overwriting fault loses nothing, since the loop goes on only while it is empty.
            run.fault = ErrorTextFault(parsed.error, MaxErrorLength);
            if (!run.fault.empty())
                return;
            continue;
        }
        // Must come before Run, whose casts rely on these ranges.
        if (!InRange(parsed.command)) {
            run.fault = "command out of its range accepted: " + recording::QuotedExcerpt(line);
            return;
        }
        // Counted before it runs, so a command cut short by an OutputError is included.
        ++run.commands;
        if (!Run(simulation, parsed.command)) {
            run.end = ScriptRun::End::TimeUp;
            return;
        }
    }
}

}  // namespace

ScriptRun RunFuzzScript(std::string_view bytes)
{
    recording::MemorySource input{std::string(bytes)};
    recording::LineReader reader(input);
    BoundedSink sink(MaxScriptOutputLines);
    sim::Simulation simulation(1, sink);
    ScriptRun run;
    try {
        // Inside the try, so that an OutputError thrown while starting is handled like one from a
        // command.
        simulation.Start();
        RunLines(reader, simulation, run);
    } catch (const sim::OutputError&) {
        run.end = ScriptRun::End::OutputFull;
        // A full sink is the one accepted reason for an OutputError; any other is a fault.
        if (!sink.Full())
            run.fault = "the output failed before it was full";
    }
    run.outputLines = sink.Lines();
    // A fault found earlier takes precedence over the sink's.
    if (run.fault.empty())
        run.fault = sink.Fault();
    return run;
}

}  // namespace tamblo::fuzz
