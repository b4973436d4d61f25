// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line_cases.h"
#include "format/decimal_number.h"
#include "desktop/program_options.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

using recording::ReadAddressSeed;
using recording::ReadSeed;

// Feeds argument lists to ProgramOptions::Parse and checks the result it returns. A command line
// ends in one of three ways here: it plays with status 0, it is refused with status 2 and one
// error line, or it is answered with status 0 and text on standard output. Table rows, the ones
// below and those shared with tamblo-sim, cover the grammar. Single tests then check what the
// tables leave out: the paths, a platform's own options and help words, the seed readers and the
// help's layout. Each test parses afresh, so no order between them matters.
struct Case {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    bool play;
    int exitStatus;
    std::string errorLine;  // exactly
};

// The class is empty because the rows need no set-up; it gives TEST_P and the instantiation below
// one suite name to share.
class ProgramOptionsTest : public testing::TestWithParam<Case> {};

// Every field is checked with EXPECT, not ASSERT, so a row that goes wrong shows its status and
// error line as well as its play flag.
TEST_P(ProgramOptionsTest, Parses)
{
    const Case& c = GetParam();
    const ProgramOptions result = ProgramOptions::Parse(c.arguments);
    EXPECT_EQ(result.play, c.play);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.errorLine, c.errorLine);
}

// Adds only the program's name in front and the newline behind: "x" becomes "tamblo: x\n". A row
// whose line ends in "(try --help)" has to spell that out itself.
std::string Line(const std::string& mistake)
{
    return "tamblo: " + mistake + "\n";
}

// The wording comes from the simulator's helper, so a row fails if the two programs refuse the
// same seed in different words.
std::string BadSeed(const char* seed)
{
    return Line(sim::SeedRefused(seed));
}

// What the options mean to tamblo, and what tamblo's grammar refuses that
// tamblo-sim's takes (an operand), with the same lines as the Qt window's
// command line.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramOptionsTest,
    testing::Values(
        Case{"none", {}, true, 0, ""},
        Case{"record_without_its_file", {"--record"}, false, 2, Line("'--record' needs a value (try --help)")},
        Case{"record_and_replay", {"--record", "a", "--replay", "b"}, true, 0, ""},
        Case{"replay", {"--replay", "game.recording"}, true, 0, ""},
        Case{"record_over_an_existing_file", {"--record", "a", "--overwrite"}, true, 0, ""},
        Case{"overwrite_before_record", {"--overwrite", "--record=a"}, true, 0, ""},
        Case{"overwrite_alone", {"--overwrite"}, false, 2, Line("'--overwrite' goes only with '--record' (try --help)")},
        Case{"overwrite_a_replay", {"--replay", "a", "--overwrite"}, false, 2,
             Line("'--overwrite' goes only with '--record' (try --help)")},
        Case{"overwrite_takes_no_value", {"--record", "a", "--overwrite=yes"}, false, 2,
             Line("'--overwrite' takes no value (try --help)")},
        Case{"record_an_empty_name", {"--record", ""}, false, 2,
             Line("'--record' needs a file name, got an empty one (try --help)")},
        Case{"record_an_empty_name_after_equals", {"--record="}, false, 2,
             Line("'--record' needs a file name, got an empty one (try --help)")},
        Case{"replay_an_empty_name", {"--replay", ""}, false, 2,
             Line("'--replay' needs a file name, got an empty one (try --help)")},
        Case{"a_file_alone", {"level2"}, true, 0, ""},
        Case{"lone_dash", {"-"}, true, 0, ""},
        Case{"a_second_file", {"a.recording", "b.recording"}, false, 2,
             Line("unexpected argument 'b.recording' (try --help)")},
        Case{"a_file_and_a_replay", {"a.recording", "--replay", "b"}, false, 2,
             Line("a file to replay was given twice: 'a.recording' and '--replay' (try --help)")},
        Case{"a_file_with_a_seed", {"--seed", "1", "a.recording"}, false, 2,
             Line("'--seed' does not go with '--replay': the recording carries its own seed (try --help)")},
        Case{"end_of_options_alone", {"--"}, true, 0, ""},
        Case{"an_option_after_the_end_of_options", {"--", "--seed"}, true, 0, ""},
        Case{"a_second_end_of_options", {"--", "--"}, true, 0, ""},
        Case{"a_third_argument_after_the_end_of_options", {"--", "a", "b"}, false, 2,
             Line("unexpected argument 'b' (try --help)")},
        Case{"seed", {"--seed", "4294967295"}, true, 0, ""},
        Case{"seed_with_equals", {"--seed=0"}, true, 0, ""},
        Case{"seed_too_big", {"--seed", "4294967296"}, false, 2, BadSeed("4294967296")},
        Case{"seed_negative", {"--seed", "-1"}, false, 2, BadSeed("-1")},
        Case{"seed_not_a_number", {"--seed", "12x"}, false, 2, BadSeed("12x")},
        Case{"seed_empty", {"--seed", ""}, false, 2, BadSeed("")},
        Case{"seed_with_a_fraction", {"--seed", "1.5"}, false, 2, BadSeed("1.5")},
        Case{"seed_with_junk_after", {"--seed", "12junk"}, false, 2, BadSeed("12junk")},
        Case{"seed_with_a_sign", {"--seed", "+3"}, false, 2, BadSeed("+3")},
        Case{"seed_with_a_space", {"--seed", " 3"}, false, 2, BadSeed(" 3")},
        Case{"seed_with_a_replay", {"--seed", "1", "--replay", "a"}, false, 2,
             Line("'--seed' does not go with '--replay': the recording carries its own seed (try --help)")},
        Case{"exit_state_alone", {"--exit-state", "s"}, false, 2,
             Line("'--exit-state' goes only with '--replay' (try --help)")},
        Case{"exit_state_empty", {"--replay", "a", "--exit-state", ""}, false, 2,
             Line("'--exit-state' needs a file name, got an empty one (try --help)")}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The shared cases hold string views, while Parse is handed strings here. A view does not turn
// into a string implicitly, but the vector's range constructor builds each element explicitly, so
// the two iterators are enough.
std::vector<std::string> Owned(const std::vector<std::string_view>& arguments)
{
    return {arguments.begin(), arguments.end()};
}

// The grammar tamblo-sim shares, through tamblo's own reading.
class SharedGrammar : public testing::TestWithParam<sim::GrammarCase> {};

TEST_P(SharedGrammar, MeansWhatItMeansToTambloSim)
{
    const sim::GrammarCase& c = GetParam();
    const ProgramOptions result = ProgramOptions::Parse(Owned(c.arguments));
    // An empty mistake marks a row that must be accepted. That one field settles the play flag,
    // the status and the error line together, so a row cannot contradict itself.
    EXPECT_EQ(result.play, c.mistake.empty());
    EXPECT_EQ(result.exitStatus, c.mistake.empty() ? 0 : 2);
    EXPECT_EQ(result.errorLine, c.mistake.empty() ? "" : Line(c.mistake));
    // Compared on refused rows too, so a row with a mistake must also state the seed that Parse
    // leaves behind.
    EXPECT_EQ(result.seed, c.seed);
}

// The rows are read from the shared list, so a case added there runs here as well. The case's name
// becomes part of the test's name, which GoogleTest wants unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Tamblo, SharedGrammar, testing::ValuesIn(sim::GrammarCases()),
                         [](const testing::TestParamInfo<sim::GrammarCase>& info) { return std::string(info.param.name); });

class SharedAnswers : public testing::TestWithParam<sim::AnswerCase> {};

// An answer is neither a game nor a mistake: play is false, yet the status is 0 and the error line
// empty. A row therefore only needs to say which of the two answers it expects.
TEST_P(SharedAnswers, AnswerWhereverTheyStand)
{
    const sim::AnswerCase& c = GetParam();
    const ProgramOptions result = ProgramOptions::Parse(Owned(c.arguments));
    EXPECT_FALSE(result.play);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.errorLine, "");
    // The explicit std::string gives both branches one type; two literals could not be joined with
    // +. For help only the first line is expected, for the version its whole line.
    const std::string expected = c.help ? "Usage: tamblo [options]\n" : std::string("tamblo ") + ProjectVersion + "\n";
    // Searching backwards from position 0 can match only at the start, so a result of 0 means
    // "begins with" and whatever follows is left open.
    EXPECT_EQ(result.standardOutput.rfind(expected, 0), 0u) << result.standardOutput;
}

INSTANTIATE_TEST_SUITE_P(Tamblo, SharedAnswers, testing::ValuesIn(sim::AnswerCases()),
                         [](const testing::TestParamInfo<sim::AnswerCase>& info) { return std::string(info.param.name); });

TEST(ProgramOptions, TakesTheFilesAndTheSeed)
{
    const ProgramOptions record = ProgramOptions::Parse(std::vector<std::string>{"--record", "my game.recording", "--seed", "42"});
    EXPECT_EQ(record.recordPath, "my game.recording");
    // The seed is optional, so this fails both on another number and on no seed at all.
    EXPECT_EQ(record.seed, 42u);
    EXPECT_TRUE(record.replayPath.empty());
    // One value stands after an equals sign and the other in the next word, so both spellings are
    // seen to reach their paths.
    const ProgramOptions replay = ProgramOptions::Parse(std::vector<std::string>{"--replay=old.recording", "--exit-state", "s"});
    EXPECT_EQ(replay.replayPath, "old.recording");
    EXPECT_EQ(replay.exitStatePath, "s");
    // Unset, not 0: a seed of 0 is a valid choice, as the "seed_with_equals" row shows.
    EXPECT_FALSE(replay.seed);
    // A file handed over alone is replayed, with whatever else goes with
    // --replay; after "--" even a name that looks like an option.
    for (const auto& [arguments, replayed] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"old.recording"}, "old.recording"},
             {{"--record", "mine.recording", "old.recording"}, "old.recording"},
             {{"https://example.org/tamblo/#replay=x"}, "https://example.org/tamblo/#replay=x"},
             {{"--", "--seed"}, "--seed"}}) {
        const ProgramOptions alone = ProgramOptions::Parse(arguments);
        EXPECT_TRUE(alone.play) << alone.errorLine;
        EXPECT_EQ(alone.replayPath, replayed);
    }
    // The loop looked only at the replayed file; this checks that the bare file does not displace
    // the one to record to.
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"--record", "mine", "old"}).recordPath, "mine");
    // '--exit-state' is refused without a replay, so this passes only if the bare file counts as
    // one.
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"old", "--exit-state", "s"}).exitStatePath, "s");
}

// A platform's own options (Qt's) pass through, with their values; every
// other word is the game's.
TEST(ProgramOptions, LetsThePlatformsOptionsThrough)
{
    // The flag says whether the option takes a value: "platform" does, "reverse" does not.
    const PlatformOption platform[] = {{"platform", true}, {"reverse", false}};
    const auto parse = [&](std::vector<std::string> arguments) { return ProgramOptions::Parse(arguments, platform); };
    // One dash or two will do. "-platform" takes "offscreen", "--reverse" takes nothing, and 7
    // goes to the seed. Were "offscreen" left over, it would be a file to replay, and the seed
    // beside it would be refused.
    const ProgramOptions both = parse({"-platform", "offscreen", "--reverse", "--seed", "7", "--platform=xcb"});
    EXPECT_TRUE(both.play) << both.errorLine;
    EXPECT_EQ(both.seed, 7u);
    // Nothing follows for it to take. The error names the option with the dashes as typed.
    EXPECT_EQ(parse({"-platform"}).errorLine, "tamblo: '-platform' needs a value (try --help)\n");
    EXPECT_EQ(parse({"-reverse=yes"}).errorLine, "tamblo: '-reverse' takes no value (try --help)\n");
    // After "--" the word "-platform" is the file to replay, which makes "x" a second file.
    EXPECT_EQ(parse({"--", "-platform", "x"}).errorLine, "tamblo: unexpected argument 'x' (try --help)\n");
    EXPECT_EQ(parse({"-style", "x"}).errorLine, "tamblo: unknown option '-style' (try --help)\n");
    // The same option without the platform's list is unknown: the list alone lets it through.
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"-platform", "x"}).errorLine,
              "tamblo: unknown option '-platform' (try --help)\n");
}

// Windows programs show their help at /? and -? as well: a platform's own
// words for --help, which answer wherever they stand; without them (Linux)
// "/?" is a file's name like any other, replayed, and "-?" an unknown option.
TEST(ProgramOptions, TakesThePlatformsOwnWordsForHelp)
{
    const std::string_view helpWords[] = {"/?", "-?"};
    const auto windows = [&](std::vector<std::string> arguments) {
        return ProgramOptions::Parse(arguments, {}, helpWords);
    };
    // The last row puts a mistake before the help word. Help still wins, with status 0 where
    // "--frobnicate" alone gives 2.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"/?"}, {"-?"}, {"--seed", "5", "/?"}, {"--frobnicate", "-?"}}) {
        const ProgramOptions asked = windows(arguments);
        EXPECT_FALSE(asked.play);
        EXPECT_EQ(asked.exitStatus, 0);
        EXPECT_EQ(asked.standardOutput.rfind("Usage: tamblo [options]\n", 0), 0u) << arguments.back();
    }
    // The whole word must match, so one more letter makes it a file's name.
    EXPECT_EQ(windows({"/?x"}).replayPath, "/?x");
    // With an equals sign it is still known as the help word, and is refused for the value instead
    // of being called unknown.
    EXPECT_EQ(windows({"-?=1"}).errorLine, "tamblo: '-?' takes no value (try --help)\n");
    // The end of options takes the meaning from a platform's help word too.
    EXPECT_EQ(windows({"--", "/?"}).replayPath, "/?");
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"/?"}).replayPath, "/?");
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"-?"}).errorLine,
              "tamblo: unknown option '-?' (try --help)\n");
}

// The web page reads its ?seed= with the same parser, and says in words,
// not in the command line's, that it refused it.
TEST(ProgramOptions, ReadsASeedWhereverItIsTyped)
{
    std::string refusal;
    EXPECT_EQ(ReadSeed("4294967295", refusal), 4294967295u);
    EXPECT_EQ(ReadAddressSeed("4294967295", refusal), 4294967295u);
    // Both readers have just accepted the largest seed, and neither wrote a refusal.
    EXPECT_EQ(refusal, "");
    // "4294967296" is one past the largest seed. "-0" is refused for its sign although its value
    // would be in range, and "0x10" because only decimal digits count.
    for (const char* typed : {"1.5", "12junk", "", "-0", "4294967296", "0x10"}) {
        EXPECT_EQ(ReadSeed(typed, refusal), std::nullopt) << typed;
        EXPECT_EQ(refusal, std::string("'--seed' takes a whole number from 0 to 4294967295, got '") + typed + "'");
        // Emptied so that the next check sees only what ReadAddressSeed writes. Its own text is
        // left standing for the next round, where ReadSeed must replace it, not add to it.
        refusal.clear();
        EXPECT_EQ(ReadAddressSeed(typed, refusal), std::nullopt) << typed;
        EXPECT_EQ(refusal,
                  "The seed in the address is not a whole number from 0 to 4294967295, so the clock seeds the game.");
    }
}

TEST(ProgramOptions, PrintsTheVersionAndTheHelp)
{
    // Compared whole, where the shared answers check only the start: nothing may follow the
    // version's line.
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"--version"}).standardOutput,
              std::string("tamblo ") + ProjectVersion + "\n");
    const std::string help = ProgramOptions::Parse(std::vector<std::string>{"-h"}).standardOutput;
    EXPECT_EQ(help.rfind("Usage: tamblo [options]\n", 0), 0u) << help;
    // The seven spaces put the second form under the first, behind "Usage: ".
    EXPECT_NE(help.find("       tamblo [options] <file>\n"), std::string::npos) << help;
    for (const char* option : {"--record <file>", "--replay <file>", "--seed <n>", "--exit-state <file>", "--version", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// In a box, whose font is proportional, the help reads as a table: each
// option on a line of its own, its text whole from the next line on, a blank
// line after it; the prose as paragraphs, which the box wraps; nothing lost.
TEST(ProgramOptions, LaysTheHelpOutForABox)
{
    const ProgramOptions asked = ProgramOptions::Parse(std::vector<std::string>{"--help"});
    const std::string& box = asked.boxOutput;
    // The text is compared from the start into the middle of '--record' only. The checks after it
    // cover the end, the spacing and the words of the rest.
    EXPECT_EQ(box.rfind("Usage: tamblo [options]\ntamblo [options] <file>\n\nTamblo: steer the paddle with the mouse or the arrow keys, launch "
                        "the ball with Enter or a mouse button, and bounce it at the skull until its strength bar is "
                        "empty. Dodge the flames it drops.\n\nOptions:\n\n-h, --help\nShow this help and exit.\n\n"
                        "-v, --version\nShow the version and exit.\n\n--record <file>\nRecord the game to <file> "
                        "as it is played. With --replay: the replay up to where you take the game over, then your own "
                        "play. An existing <file>",
                        0),
              0u)
        << box;
    EXPECT_TRUE(box.ends_with("\n\nAn option's value follows it, or an '=' after it: --seed 5, --seed=5.\n")) << box;
    // Any two spaces in a row fail this, between sentences as well as in a column.
    EXPECT_EQ(box.find("  "), std::string::npos) << "no column of spaces is left: " << box;
    // Drops spaces, tabs and newlines, so that only the layout may differ: "--help  Show" and
    // "--help\nShow" both become "--helpShow".
    const auto words = [](const std::string& text) {
        std::string joined;
        for (const char c : text)
            if (c != ' ' && c != '\n' && c != '\t')
                joined += c;
        return joined;
    };
    EXPECT_EQ(words(box), words(asked.standardOutput)) << "every word of the help, in its order";
}

}  // namespace
}  // namespace tamblo::window
