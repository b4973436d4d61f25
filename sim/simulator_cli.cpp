// SPDX-License-Identifier: MIT
#include "sim/simulator_cli.h"

#include <optional>
#include <string>
#include <vector>

#include "compact/compact_reader.h"
#include "compact/compaction.h"
#include "compact/expansion.h"
#include "link/game_link.h"
#include "format/line_message.h"
#include "bytes/line_reader.h"
#include "bytes/memory_source.h"
#include "options/parsed_options.h"
#include "sim/prefixed_source.h"
#include "bytes/recording_file.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "sim/script_command.h"
#include "format/decimal_number.h"
#include "sim/simulation.h"
#include "bytes/string_sink.h"
#include "bytes/plain_text.h"

namespace tamblo::sim {
namespace {

using recording::Compaction;
using recording::Expansion;
using recording::ForecastGame;
using recording::NoticeListener;

using recording::AtLine;
using recording::LineReader;
using recording::OptionRule;
using recording::ParsedOptions;
using recording::UsageMistake;

// Every mistake is the user's to mend, as one on the command line is.
constexpr int BadInput = recording::UsageErrorStatus;

constexpr std::string_view Usage =
    "Usage: tamblo-sim [options] [SCRIPT | RECORDING | LINK]\n"
    "Runs the game's rules under a virtual clock from a script of player actions\n"
    "(standard input when SCRIPT is absent or '-') and prints the playfield after\n"
    "every event.\n"
    "Commands, one a line: wait MS | key CODE | press | move X Y | notice MS\n"
    "A file whose first line is 'tamblo-recording 1' is a game recorded by\n"
    "'tamblo --record': it is replayed event by event, and checked as it goes;\n"
    "one whose first line is 'tamblo-compact 2' (or 1) is the compact form of one.\n"
    "A link to a game (an address holding '#replay=', or the fragment alone),\n"
    "given in place of the file or as the file's text, is read as the game in it.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "  --compact      Print the compact form of RECORDING: the player's input,\n"
    "                 the ticks the clock does not foretell and the end's check.\n"
    "  --expand       Print the whole recording a compact one was made from.\n"
    "  --link         Print the '#replay=...' part of a link carrying RECORDING,\n"
    "                 whole or compact, to put after the game page's address.\n"
    "  --seed <n>     Seed the game's random numbers with <n>, an unsigned 32-bit\n"
    "                 number, 1 by default; not with a recording.\n"
    "  --             End the options: what follows is the file, even '-x'.\n"
    "An option's value follows it, or an '=' after it: --seed 5, --seed=5.\n";

constexpr std::string_view VersionLine = "tamblo-sim " TAMBLO_VERSION "\n";

constexpr OptionRule Rules[] = {
    {"help", 'h'},
    {"version", 'v'},
    {"seed", '\0', OptionRule::Takes::Value},
    {"compact", '\0'},
    {"expand", '\0'},
    {"link", '\0'},
};

// What tamblo-sim does with its input.
enum class Task { Run, Compact, Expand, Link };

struct Options {
    Task task = Task::Run;
    std::uint32_t seed = 1;
    bool seedGiven = false;
    std::string_view script = "-";
    bool linked = false;  // the input is the game a link carried
};

// No link to a game is longer: sixteen MiB of game, deflated, in base64url,
// would be; the page's links are a few kilobytes.
constexpr std::size_t MaxLinkBytes = std::size_t{24} << 20;

// Fills `options` from what the command line gave, or returns the mistake.
std::optional<std::string> FromParsed(const ParsedOptions& parsed, Options& options)
{
    if (!parsed.Mistake().empty())
        return parsed.Mistake();
    if (const auto typed = parsed.Value("seed")) {
        std::string refusal;
        const auto seed = recording::ReadSeed(*typed, refusal);
        if (!seed)
            return UsageMistake(refusal);
        options.seed = *seed;
        options.seedGiven = true;
    }
    std::vector<std::string_view> tasks;
    for (const std::string_view task : {"compact", "expand", "link"})
        if (parsed.Given(task))
            tasks.push_back(task);
    if (tasks.size() > 1)
        return UsageMistake("'--" + std::string(tasks[0]) + "' and '--" + std::string(tasks[1])
                            + "' do not go together");
    if (parsed.Given("compact"))
        options.task = Task::Compact;
    if (parsed.Given("expand"))
        options.task = Task::Expand;
    if (parsed.Given("link"))
        options.task = Task::Link;
    if (options.task != Task::Run && options.seedGiven)
        return UsageMistake("'--seed' does not go with a recording, which carries its own seed");
    if (!parsed.Operands().empty())
        options.script = parsed.Operands().front();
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

// What a message says of the input: the file, named whole, or standard input;
// a link given as the argument is not repeated, only named.
std::string AboutInput(const Options& options, std::string_view message)
{
    const std::string said = options.linked ? "in the link: " + std::string(message) : std::string(message);
    if (recording::NamesLink(options.script))
        return said;
    if (options.script == "-")
        return recording::InStandardInput(said);
    return recording::InFile(options.script, said);
}

// The output so far goes out before the error, unless the output is what failed.
int Fail(recording::ByteSink& out, recording::ByteSink& err, const std::string& message)
{
    out.Flush();
    err.Write("tamblo-sim: " + message + "\n");
    err.Flush();
    return BadInput;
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
            return Fail(out, err, AboutInput(options, "error reading the script"));
        ++lineNumber;
        if (result == LineReader::Result::TooLong)
            return Fail(out, err, AboutInput(options, AtLine(lineNumber, "line too long")));
        const ParsedLine parsed = ParseScriptLine(line);
        if (!parsed.error.empty())
            return Fail(out, err, AboutInput(options, AtLine(lineNumber, parsed.error)));
        RunCommand(sim, parsed.command);
    }
    out.Flush();
    if (!out.Good())
        throw OutputError();
    return 0;
}

// A recording carries its own seed and times: it is replayed as it stands.
int ReplayRecording(const Options& options, recording::RecordingReader& reader, recording::ByteSink& out,
                    recording::ByteSink& err)
{
    if (options.seedGiven)
        return Fail(out, err, UsageMistake("'--seed' does not go with a recording, which carries its own seed"));
    RecordingReplay replay(reader, out);
    try {
        replay.Run();
    } catch (const ReplayError& e) {
        return Fail(out, err, AboutInput(options, e.what()));
    }
    out.Flush();
    if (!out.Good())
        throw OutputError();
    return 0;
}

int RunRecording(const Options& options, recording::ByteSource& in, std::string_view header, recording::ByteSink& out,
                 recording::ByteSink& err)
{
    recording::RecordingReader reader(in, header);
    return ReplayRecording(options, reader, out, err);
}

// The output is written only by a conversion that went through.
int Finished(recording::ByteSink& out)
{
    out.Flush();
    if (!out.Good())
        throw OutputError();
    return 0;
}

int CompactRecording(const Options& options, recording::ByteSource& in, std::string_view header,
                     recording::ByteSink& out, recording::ByteSink& err)
{
    recording::RecordingReader reader(in, header);
    Compaction compaction(reader, out);
    try {
        compaction.Run();
    } catch (const ReplayError& e) {
        return Fail(out, err, AboutInput(options, e.what()));
    }
    return Finished(out);
}

int ExpandCompact(const Options& options, recording::ByteSource& in, std::string_view header,
                  recording::ByteSink& out, recording::ByteSink& err)
{
    recording::CompactReader reader(in, header);
    Expansion expansion(reader, out);
    try {
        expansion.Run();
    } catch (const ReplayError& e) {
        return Fail(out, err, AboutInput(options, e.what()));
    }
    return Finished(out);
}

// A compact recording is expanded in memory, then replayed as the whole one.
int RunCompact(const Options& options, recording::ByteSource& in, std::string_view header, recording::ByteSink& out,
               recording::ByteSink& err)
{
    recording::StringSink whole;
    if (const int status = ExpandCompact(options, in, header, whole, err); status != 0)
        return status;
    recording::MemorySource expanded(whole.Text());
    recording::RecordingReader reader(expanded);
    return ReplayRecording(options, reader, out, err);
}

// The compact form, exactly as --compact prints it, of a recording in either
// form: a compact one is expanded and made again, so that a link carries
// only a game that replays, in the one form the page makes too.
int CompactOfEither(const Options& options, recording::ByteSource& in, std::string_view header,
                    recording::ByteSink& compact, recording::ByteSink& err)
{
    if (!recording::CompactReader::IsHeader(header))
        return CompactRecording(options, in, header, compact, err);
    recording::StringSink whole;
    if (const int status = ExpandCompact(options, in, header, whole, err); status != 0)
        return status;
    recording::MemorySource expanded(whole.Text());
    std::string wholeHeader;
    LineReader(expanded).Next(wholeHeader);
    return CompactRecording(options, expanded, wholeHeader, compact, err);
}

int LinkRecording(const Options& options, recording::ByteSource& in, std::string_view header,
                  recording::ByteSink& out, recording::ByteSink& err)
{
    recording::StringSink compact;
    if (const int status = CompactOfEither(options, in, header, compact, err); status != 0)
        return status;
    std::string fragment;
    if (auto error = recording::LinkFragment(compact.Text(), fragment))
        return Fail(out, err, *error);
    out.Write(fragment + "\n");
    return Finished(out);
}

// A script or a recording, from its first line on: the first line tells.
int RunLines(const Options& options, recording::ByteSource& in, recording::ByteSink& out, recording::ByteSink& err)
{
    LineReader lines(in);
    std::string line;
    const LineReader::Result first = lines.Next(line);
    if (first == LineReader::Result::ReadError)
        return Fail(out, err, AboutInput(options, "error reading the input"));
    const std::string_view header = first == LineReader::Result::Line ? std::string_view(line) : std::string_view();
    if (options.task == Task::Compact)
        return CompactRecording(options, in, header, out, err);
    if (options.task == Task::Expand)
        return ExpandCompact(options, in, header, out, err);
    if (options.task == Task::Link)
        return LinkRecording(options, in, header, out, err);
    if (first == LineReader::Result::Line && recording::CompactReader::IsHeader(line))
        return RunCompact(options, in, line, out, err);
    if (first == LineReader::Result::Line && recording::RecordingReader::IsHeader(line))
        return RunRecording(options, in, line, out, err);
    return RunScript(options, lines, first, line, out, err);
}

// The game a link carries goes on as its compact form, as a compact file would.
int RunLink(Options options, std::string_view text, recording::ByteSink& out, recording::ByteSink& err)
{
    recording::LinkReading link = recording::ReadLink(text);
    if (!link.error.empty())
        return Fail(out, err, AboutInput(options, link.error));
    options.linked = true;
    recording::MemorySource compact(std::move(link.compact));
    return RunLines(options, compact, out, err);
}

// The input's start: its blank lines, then its first line, up to a line's
// most; enough to tell a link, which stands on a line of its own.
std::string InputStart(recording::ByteSource& in)
{
    constexpr std::string_view Blank = " \t\r\n\f\v";
    std::string start;
    bool worded = false;
    for (int c = in.Get(); c != recording::ByteSource::End; c = in.Get()) {
        start += static_cast<char>(c);
        if (c == '\n' && worded)
            break;
        worded = worded || Blank.find(static_cast<char>(c)) == std::string_view::npos;
        if (start.size() > LineReader::MaxLineBytes)
            break;
    }
    return start;
}


// A link, held whole in memory (as the browser holds it), or a script or a
// recording, read a line at a time.
int RunStream(const Options& options, recording::ByteSource& in, recording::ByteSink& out, recording::ByteSink& err)
{
    std::string start = InputStart(in);
    if (!recording::IsLinkText(start)) {
        PrefixedSource whole(std::move(start), in);
        return RunLines(options, whole, out, err);
    }
    if (!recording::ReadAtMost(in, MaxLinkBytes, start))
        return Fail(out, err, AboutInput(options, "the link is longer than any link to a game"));
    if (in.Failed())
        return Fail(out, err, AboutInput(options, "error reading the input"));
    return RunLink(options, start, out, err);
}

int RunInput(const Options& options, recording::ByteSource& standardInput, recording::ByteSink& out, recording::ByteSink& err)
{
    if (recording::NamesLink(options.script))
        return RunLink(options, options.script, out, err);
    recording::File file;
    if (options.script != "-")
        if (auto error = recording::OpenToRead(std::string(options.script), file))
            return Fail(out, err, *error);
    recording::PlainTextSource text(options.script == "-" ? standardInput : file);
    return RunStream(options, text, out, err);
}

}  // namespace

int RunSimulator(std::span<const std::string_view> args, recording::ByteSource& standardInput,
                 recording::ByteSink& out, recording::ByteSink& err)
{
    try {
        const ParsedOptions parsed(args, Rules, 1);
        // --help and --version answer wherever they stand, even beside a mistake.
        if (parsed.Given("help") || parsed.Given("version")) {
            out.Write(parsed.Given("help") ? Usage : VersionLine);
            out.Flush();
            if (!out.Good())
                throw OutputError();
            return 0;
        }
        Options options;
        if (auto error = FromParsed(parsed, options))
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
