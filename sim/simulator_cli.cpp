// SPDX-License-Identifier: MIT
#include "simulator_cli.h"

#include <optional>
#include <string>

#include "line_message.h"
#include "line_reader.h"
#include "quoted.h"
#include "recording_file.h"
#include "recording_reader.h"
#include "recording_replay.h"
#include "script_command.h"
#include "decimal_number.h"
#include "simulation.h"

namespace tamblo::sim {
namespace {

using recording::AtLine;
using recording::LineReader;
using recording::ReadSeed;
using recording::Quoted;

constexpr int BadInput = 2;

constexpr std::string_view Usage =
    "usage: tamblo-sim [--seed N] [SCRIPT]\n"
    "       tamblo-sim RECORDING\n"
    "       tamblo-sim --help | --version\n"
    "Runs the game's rules under a virtual clock from a script of player actions\n"
    "(standard input when SCRIPT is absent or '-') and prints the playfield after\n"
    "every event. N is an unsigned 32-bit seed, 1 by default.\n"
    "Commands, one a line: wait MS | key CODE | press | move X Y | notice MS\n"
    "A file whose first line is 'tamblo-recording 1' is a game recorded by\n"
    "'tamblo --record': it is replayed event by event, and checked as it goes.\n";

constexpr std::string_view VersionLine = "tamblo-sim " TAMBLO_VERSION "\n";

struct Options {
    std::uint32_t seed = 1;
    bool seedGiven = false;
    std::string_view script = "-";
};

// Fills `options`, or returns the error text.
std::optional<std::string> ParseArguments(std::span<const std::string_view> args, Options& options)
{
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--seed") {
            if (i + 1 == args.size())
                return "--seed needs a value";
            std::string refusal;
            const auto seed = ReadSeed("--seed", args[++i], refusal);
            if (!seed)
                return refusal;
            options.seed = *seed;
            options.seedGiven = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return "unknown option " + Quoted(arg) + " (try --help)";
        } else if (haveScript) {
            return "more than one script given";
        } else {
            options.script = arg;
            haveScript = true;
        }
    }
    return std::nullopt;
}

void RunCommand(Simulation& sim, const ScriptCommand& command)
{
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Nothing: break;
    case Kind::Wait: sim.Wait(command.first); break;
    case Kind::Key: sim.Key(static_cast<std::uint16_t>(command.first)); break;
    case Kind::Press: sim.Press(); break;
    case Kind::Move:
        sim.Move(static_cast<std::int32_t>(command.first), static_cast<std::int32_t>(command.second));
        break;
    case Kind::Notice: sim.SetNoticeDuration(command.first); break;
    }
}

// The output so far goes out before the error, unless the output is what failed.
int Fail(recording::ByteSink& out, recording::ByteSink& err, const std::string& message)
{
    out.Flush();
    err.Write("tamblo-sim: " + message + "\n");
    err.Flush();
    return BadInput;
}

// --help and --version answer wherever they stand, whatever else is given.
std::optional<std::string_view> InfoRequested(std::span<const std::string_view> args)
{
    for (const std::string_view arg : args) {
        if (arg == "--help" || arg == "-h")
            return Usage;
        if (arg == "--version")
            return VersionLine;
    }
    return std::nullopt;
}

// A script goes on from its first line, already read.
int RunScript(const Options& options, LineReader& script, LineReader::Result first, std::string& line,
              recording::ByteSink& out, recording::ByteSink& err)
{
    Simulation sim(options.seed, out);
    long long lineNumber = 0;
    sim.Start();
    for (LineReader::Result result = first;; result = script.Next(line)) {
        if (result == LineReader::Result::End)
            break;
        if (result == LineReader::Result::ReadError)
            return Fail(out, err, "error reading the script");
        ++lineNumber;
        if (result == LineReader::Result::TooLong)
            return Fail(out, err, AtLine(lineNumber, "line too long"));
        const ParsedLine parsed = ParseScriptLine(line);
        if (!parsed.error.empty())
            return Fail(out, err, AtLine(lineNumber, parsed.error));
        RunCommand(sim, parsed.command);
    }
    out.Flush();
    if (!out.Good())
        throw OutputError();
    return 0;
}

// A recording carries its own seed and times: it is replayed as it stands.
int RunRecording(const Options& options, recording::ByteSource& in, std::string_view header, recording::ByteSink& out,
                 recording::ByteSink& err)
{
    if (options.seedGiven)
        return Fail(out, err, "--seed does not go with a recording, which carries its own seed");
    recording::RecordingReader reader(in, header);
    RecordingReplay replay(reader, out);
    try {
        replay.Run();
    } catch (const ReplayError& e) {
        return Fail(out, err, e.what());
    }
    out.Flush();
    if (!out.Good())
        throw OutputError();
    return 0;
}

// A script or a recording: the first line tells.
int RunInput(const Options& options, recording::ByteSource& standardInput, recording::ByteSink& out, recording::ByteSink& err)
{
    recording::File file;
    if (options.script != "-")
        if (auto error = recording::OpenToRead(std::string(options.script), file))
            return Fail(out, err, *error);
    recording::ByteSource& in = options.script == "-" ? standardInput : file;
    LineReader lines(in);
    std::string line;
    const LineReader::Result first = lines.Next(line);
    if (first == LineReader::Result::Line && recording::RecordingReader::IsHeader(line))
        return RunRecording(options, in, line, out, err);
    return RunScript(options, lines, first, line, out, err);
}

}  // namespace

int RunSimulator(std::span<const std::string_view> args, recording::ByteSource& standardInput,
                 recording::ByteSink& out, recording::ByteSink& err)
{
    try {
        if (const auto info = InfoRequested(args)) {
            out.Write(*info);
            out.Flush();
            if (!out.Good())
                throw OutputError();
            return 0;
        }
        Options options;
        if (auto error = ParseArguments(args, options))
            return Fail(out, err, *error);
        return RunInput(options, standardInput, out, err);
    } catch (const OutputError& e) {
        return Fail(out, err, e.what());
    } catch (const std::bad_alloc&) {
        return Fail(out, err, "out of memory");
    } catch (const std::exception& e) {
        return Fail(out, err, std::string("internal error: ") + e.what());
    }
}

}  // namespace tamblo::sim
