// SPDX-License-Identifier: MIT
#include "program_options.h"

#include "quoted.h"
#include "decimal_number.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

// Turns the command line into a ProgramOptions that either starts a game or, through Stop, carries
// text to print and an exit status. Parse walks the arguments once, has Find look up each name,
// and keeps the values as text. Only when all are read does FromValues judge them together, so the
// order of different options does not matter. The first argument that cannot be read ends the
// walk, so it is refused even after --help.
constexpr std::string_view HelpText =
    "Usage: tamblo [options]\n"
    "Tamblo: steer the paddle with the mouse or the arrow keys, launch the ball\n"
    "with Enter or a mouse button, and bounce it at the skull until its strength\n"
    "bar is empty. Dodge the flames it drops.\n"
    "\n"
    "Options:\n"
    "  -h, --help           Show this help and exit.\n"
    "  -v, --version        Show the version and exit.\n"
    "  --record <file>      Record the game to <file> as it is played.\n"
    "  --replay <file>      Play the game recorded in <file> back, then play on from\n"
    "                       there.\n"
    "  --seed <n>           Seed the game's random numbers with <n>, an unsigned\n"
    "                       32-bit number, instead of the clock.\n"
    "  --exit-state <file>  With --replay: once the recording has played to its\n"
    "                       end, write the playfield to <file> and quit.\n";

enum class Takes { Nothing, Value };

// The names are views, not copies: a platform's option points into the text its PlatformOption
// names, which must live as long as this does. An empty shortName means there is no short form.
struct Option {
    std::string_view longName;
    std::string_view shortName;
    Takes takes;
    bool platform = false;  // the platform's own: skipped here
};

// An entry added here also needs its own branch at the end of Parse, where the last else takes
// every name not listed before it for the seed.
constexpr Option Options[] = {
    {"help", "h", Takes::Nothing},      {"version", "v", Takes::Nothing},
    {"record", "", Takes::Value},       {"replay", "", Takes::Value},
    {"seed", "", Takes::Value},         {"exit-state", "", Takes::Value},
};

// Status 0 goes with text for standard output, status 2 with an error. An empty error leaves
// errorLine as it was made, so help and version print no error line.
ProgramOptions Stop(int status, std::string out, const std::string& error)
{
    ProgramOptions result;
    result.play = false;
    result.exitStatus = status;
    result.standardOutput = std::move(out);
    if (!error.empty())
        result.errorLine = "tamblo: " + error + "\n";
    return result;
}

// "--name=value", "--name" or "-n": the option's name as typed (up to any
// '='), and the option it names, if any.
std::optional<Option> Find(std::string_view typed, std::span<const PlatformOption> platform)
{
    // Parse lets through only arguments that start with '-', so there is at least one character to
    // cut. The number of dashes does not choose between long and short names: "--h" finds help
    // just as "-h" does.
    const bool isLong = typed.starts_with("--");
    const std::string_view bare = typed.substr(isLong ? 2 : 1);
    // An empty short name must not be compared: "--" leaves bare empty, and would otherwise match
    // record, the first entry without a short form. This table is searched before the platform's,
    // so its options win over a platform option of the same name.
    for (const Option& option : Options)
        if (bare == option.longName || (!option.shortName.empty() && bare == option.shortName))
            return option;
    for (const PlatformOption& option : platform)
        if (bare == option.name)
            return Option{option.name, "", option.takesValue ? Takes::Value : Takes::Nothing, true};
    return std::nullopt;
}

// An absent value and an empty one differ: "--record" takes the next argument, while "--record="
// holds an empty string that FromValues refuses.
struct Found {
    std::string_view typed;               // "--record"
    std::optional<Option> option;
    std::optional<std::string> value;     // after '=' or in the next argument
};

// What the values Parse read for --record, --replay, --exit-state and
// --seed mean together.
ProgramOptions FromValues(const std::optional<std::string>& record, const std::optional<std::string>& replay,
                          const std::optional<std::string>& exitState, const std::optional<std::string>& seed)
{
    ProgramOptions result;
    if (record && replay)
        return Stop(2, {}, "--record and --replay do not go together");
    // An unset variable in a script ("--record $FILE") must not play the
    // game unrecorded without a word.
    for (const auto& [name, value] : {std::pair{"--record", &record}, std::pair{"--replay", &replay},
                                      std::pair{"--exit-state", &exitState}})
        if (*value && (*value)->empty())
            return Stop(2, {}, std::string(name) + " needs a file name, got an empty one");
    // The number is read before the clash with --replay is looked at, so a malformed seed given
    // with a replay is reported as malformed.
    if (seed) {
        std::string refusal;
        result.seed = recording::ReadSeed("--seed", *seed, refusal);
        if (!result.seed)
            return Stop(2, {}, refusal);
        if (replay)
            return Stop(2, {}, "--seed does not go with --replay, whose recording carries its own seed");
    }
    if (exitState && !replay)
        return Stop(2, {}, "--exit-state goes only with --replay");
    // From here an empty path can only mean that the option was not given, since empty names were
    // refused above.
    result.recordPath = record.value_or("");
    result.replayPath = replay.value_or("");
    result.exitStatePath = exitState.value_or("");
    return result;
}

}  // namespace

ProgramOptions ProgramOptions::Parse(std::span<const std::string> arguments, std::span<const PlatformOption> platform)
{
    bool help = false;
    bool version = false;
    std::optional<std::string> record, replay, exitState, seed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The size is tested first because front() needs a character; an empty argument and a lone
        // "-" are both refused here.
        if (argument.size() < 2 || argument.front() != '-')
            return Stop(2, {}, "unexpected argument " + recording::Quoted(argument) + " (try --help)");
        Found found;
        // Only the first '=' splits: "--record=a=b" gives the name "--record" and the value "a=b".
        // Without one, find returns npos and substr keeps the whole argument. The view is made
        // before the cut, since std::string's substr would return a temporary and leave typed
        // dangling.
        const std::size_t equals = argument.find('=');
        found.typed = std::string_view(argument).substr(0, equals);
        found.option = Find(found.typed, platform);
        if (!found.option)
            return Stop(2, {}, "unknown option " + recording::Quoted(found.typed) + " (try --help)");
        if (equals != std::string::npos)
            found.value = argument.substr(equals + 1);
        if (found.option->takes == Takes::Nothing && found.value)
            return Stop(2, {}, "Unexpected value after '" + std::string(found.typed) + "'.");
        if (found.option->takes == Takes::Value && !found.value) {
            if (i + 1 == arguments.size())
                return Stop(2, {}, "Missing value after '" + std::string(found.typed) + "'.");
            // The next argument is taken whatever it looks like, and the loop steps over it:
            // "--record --seed" records to a file called "--seed".
            found.value = arguments[++i];
        }
        const std::string_view name = found.option->longName;
        // Skipped only now, after its value has been stepped over, so that value is not met as an
        // unexpected argument on the next turn.
        if (found.option->platform)
            continue;
        // A repeated option overwrites the earlier value, so the last one counts and is the only
        // one FromValues checks.
        if (name == "help")
            help = true;
        else if (name == "version")
            version = true;
        else if (name == "record")
            record = found.value;
        else if (name == "replay")
            replay = found.value;
        else if (name == "exit-state")
            exitState = found.value;
        else
            seed = found.value;
    }
    // Asked before FromValues, so --help answers even beside options that do not go together, and
    // wins over --version.
    if (help)
        return Stop(0, std::string(HelpText), {});
    if (version)
        return Stop(0, std::string("tamblo ") + ProjectVersion + "\n", {});
    return FromValues(record, replay, exitState, seed);
}

}  // namespace tamblo::window
