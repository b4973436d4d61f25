// SPDX-License-Identifier: MIT
#include "desktop/program_options.h"

#include <iterator>
#include <utility>
#include <vector>

#include "bytes/quoted.h"
#include "desktop/program_text.h"
#include "format/decimal_number.h"
#include "options/parsed_options.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

// Turns the program's arguments into a ProgramOptions, printing nothing itself: whatever is to be
// said goes back as text in the result. Parse builds the option rules, has ParsedOptions split the
// arguments by them, then answers help, version and mistakes of grammar, in that order. FromValues
// takes what is left, checks which options go together and fills in the result. Each way of
// stopping goes through Stop, which sets play to false with an exit status.
constexpr std::string_view HelpText =
    "Usage: tamblo [options]\n"
    "       tamblo [options] <file>\n"
    "Tamblo: steer the paddle with the mouse or the arrow keys, launch the ball\n"
    "with Enter or a mouse button, and bounce it at the skull until its strength\n"
    "bar is empty. Dodge the flames it drops.\n"
    "\n"
    "Options:\n"
    "  -h, --help           Show this help and exit.\n"
    "  -v, --version        Show the version and exit.\n"
    "  --record <file>      Record the game to <file> as it is played. With --replay:\n"
    "                       the replay up to where you take the game over, then\n"
    "                       your own play. An existing <file> is refused, and the\n"
    "                       file being replayed always is.\n"
    "  --overwrite          With --record: replace <file> if it exists.\n"
    "  --replay <file>      Play the game recorded in <file> back, then play on from\n"
    "                       there. <file> may hold a link to a game, or be the link\n"
    "                       itself (anything with '#replay=' in it is a link).\n"
    "                       Meanwhile Space pauses, Left/Right go 5 s back/on (a\n"
    "                       tick while paused), Up/Down and +/- change the speed,\n"
    "                       Home/End go to the start/end, Esc takes over.\n"
    "  --seed <n>           Seed the game's random numbers with <n>, an unsigned\n"
    "                       32-bit number, instead of the clock.\n"
    "  --exit-state <file>  With --replay: once the recording has played to its\n"
    "                       end, write the playfield to <file> and quit.\n"
    "A <file> or link alone, as \"Open with\" and a double click hand it over, is\n"
    "replayed as with --replay <file>.\n"
    "An option's value follows it, or an '=' after it: --seed 5, --seed=5.\n";

using recording::OptionRule;
using recording::UsageMistake;
using Takes = OptionRule::Takes;

// These names are also the keys that Parse and FromValues look options up by, and HelpText spells
// them out again, so a new or renamed option has to be changed in all of them. '\0' stands for no
// one-letter form; an entry without Takes::Value, such as "overwrite", is asked about with Given.
constexpr OptionRule Options[] = {
    {"help", 'h'},
    {"version", 'v'},
    {"record", '\0', Takes::Value},
    {"overwrite"},
    {"replay", '\0', Takes::Value},
    {"seed", '\0', Takes::Value},
    {"exit-state", '\0', Takes::Value},
};

ProgramOptions Stop(int status, std::string out, const std::string& error)
{
    ProgramOptions result;
    result.play = false;
    result.exitStatus = status;
    // Only the help has columns to lay out again; the version line goes into the box as it is.
    // This has to come before the next line, which moves `out` away.
    result.boxOutput = out == HelpText ? BoxHelp(out) : out;
    result.standardOutput = std::move(out);
    // An empty error leaves errorLine empty, which ProgramStart::Open reads as nothing to complain
    // about.
    if (!error.empty())
        result.errorLine = "tamblo: " + error + "\n";
    return result;
}

// For the reasons FromValues finds, which UsageMistake words first; a mistake from ParsedOptions
// goes to Stop as it stands.
ProgramOptions Mistaken(const std::string& reason)
{
    return Stop(recording::UsageErrorStatus, {}, UsageMistake(reason));
}

// The game's options, the platform's words for help, then the platform's
// options, which are only stepped over.
std::vector<OptionRule> RulesWith(std::span<const PlatformOption> platform, std::span<const std::string_view> helpWords)
{
    std::vector<OptionRule> rules(std::begin(Options), std::end(Options));
    // Each word becomes one more rule named "help", so Given("help") in Parse answers for it just
    // as for --help.
    for (const std::string_view word : helpWords)
        rules.push_back({"help", '\0', Takes::Nothing, false, word});
    for (const PlatformOption& option : platform)
        rules.push_back({option.name, '\0', option.takesValue ? Takes::Value : Takes::Nothing, true});
    return rules;
}

// The one place that decides which options go together, and what their
// values mean.
ProgramOptions FromValues(const recording::ParsedOptions& parsed)
{
    // An option left out gives no value, while "--record=" gives an empty one; the checks below
    // need the two kept apart.
    const std::optional<std::string_view> record = parsed.Value("record");
    std::optional<std::string_view> replay = parsed.Value("replay");
    // A file handed over alone (a double click, "Open with", a drop on the
    // program's icon) is one to replay.
    if (!parsed.Operands().empty()) {
        if (replay)
            return Mistaken("a file to replay was given twice: " + recording::Quoted(parsed.Operands().front()) +
                            " and '--replay'");
        // From here on the file counts as the value of --replay, so the checks below hold for it
        // too: "--seed 5 game" is refused just as "--seed 5 --replay game" is.
        replay = parsed.Operands().front();
    }
    const std::optional<std::string_view> exitState = parsed.Value("exit-state");
    const std::optional<std::string_view> seed = parsed.Value("seed");
    // An unset variable in a script ("--record $FILE") must not play the
    // game unrecorded without a word.
    for (const auto& [name, value] : {std::pair{"'--record'", record}, std::pair{"'--replay'", replay},
                                      std::pair{"'--exit-state'", exitState}})
        if (value && value->empty())
            return Mistaken(std::string(name) + " needs a file name, got an empty one");
    ProgramOptions result;
    // The seed's text is read before its company is checked, so an unreadable seed beside --replay
    // is reported as unreadable, not as a clash.
    if (seed) {
        std::string refusal;
        result.seed = recording::ReadSeed(*seed, refusal);
        if (!result.seed)
            return Mistaken(refusal);
        if (replay)
            return Mistaken("'--seed' does not go with '--replay': the recording carries its own seed");
    }
    if (exitState && !replay)
        return Mistaken("'--exit-state' goes only with '--replay'");
    if (parsed.Given("overwrite") && !record)
        return Mistaken("'--overwrite' goes only with '--record'");
    result.overwrite = parsed.Given("overwrite");
    // A path that was given is not empty by now, so an empty string in the result can stand for an
    // option left out; ProgramStart::Recording relies on this.
    result.recordPath = record.value_or("");
    result.replayPath = replay.value_or("");
    result.exitStatePath = exitState.value_or("");
    return result;
}

}  // namespace

// --help and --version answer wherever they stand, even beside a mistake.
ProgramOptions ProgramOptions::Parse(std::span<const std::string> arguments, std::span<const PlatformOption> platform,
                                     std::span<const std::string_view> helpWords)
{
    // These are views into the caller's strings. The result holds its own copies of the paths, so
    // it may outlive `arguments`.
    const std::vector<std::string_view> words(arguments.begin(), arguments.end());
    const std::vector<OptionRule> rules = RulesWith(platform, helpWords);
    const recording::ParsedOptions parsed(words, rules, 1);
    // Help is asked about first, so "--version --help" prints the help. Combinations are not
    // checked until FromValues, so "--overwrite --help" prints it too.
    if (parsed.Given("help"))
        return Stop(0, std::string(HelpText), {});
    if (parsed.Given("version"))
        return Stop(0, std::string("tamblo ") + ProjectVersion + "\n", {});
    if (!parsed.Mistake().empty())
        return Stop(recording::UsageErrorStatus, {}, parsed.Mistake());
    return FromValues(parsed);
}

}  // namespace tamblo::window
