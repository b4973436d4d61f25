// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decimal_number.h"
#include "program_options.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

using recording::ReadSeed;

struct Case {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    bool play;
    int exitStatus;
    std::string errorLine;  // exactly
};

class ProgramOptionsTest : public testing::TestWithParam<Case> {};

TEST_P(ProgramOptionsTest, Parses)
{
    const Case& c = GetParam();
    const ProgramOptions result = ProgramOptions::Parse(c.arguments);
    EXPECT_EQ(result.play, c.play);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.errorLine, c.errorLine);
}

const char* BadSeed(const char* seed)
{
    static std::string line;
    line = std::string("tamblo: bad --seed '") + seed + "': expected an unsigned 32-bit decimal number\n";
    return line.c_str();
}

// The same mistakes as the Qt window's command line, with the same lines,
// and --seed as tamblo-sim takes it.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramOptionsTest,
    testing::Values(
        Case{"none", {}, true, 0, ""},
        Case{"version", {"--version"}, false, 0, ""},
        Case{"short_version", {"-v"}, false, 0, ""},
        Case{"help", {"--help"}, false, 0, ""},
        Case{"unknown_long_option", {"--frobnicate"}, false, 2, "tamblo: unknown option '--frobnicate' (try --help)\n"},
        Case{"unknown_short_option", {"-q"}, false, 2, "tamblo: unknown option '-q' (try --help)\n"},
        Case{"unknown_option_with_value", {"--colour=red"}, false, 2, "tamblo: unknown option '--colour' (try --help)\n"},
        Case{"record_without_its_file", {"--record"}, false, 2, "tamblo: Missing value after '--record'.\n"},
        Case{"record_and_replay", {"--record", "a", "--replay", "b"}, false, 2,
             "tamblo: --record and --replay do not go together\n"},
        Case{"replay", {"--replay", "game.recording"}, true, 0, ""},
        Case{"record_an_empty_name", {"--record", ""}, false, 2, "tamblo: --record needs a file name, got an empty one\n"},
        Case{"record_an_empty_name_after_equals", {"--record="}, false, 2,
             "tamblo: --record needs a file name, got an empty one\n"},
        Case{"replay_an_empty_name", {"--replay", ""}, false, 2, "tamblo: --replay needs a file name, got an empty one\n"},
        Case{"stray_argument", {"level2"}, false, 2, "tamblo: unexpected argument 'level2' (try --help)\n"},
        Case{"lone_dash", {"-"}, false, 2, "tamblo: unexpected argument '-' (try --help)\n"},
        Case{"version_takes_no_value", {"--version=2"}, false, 2, "tamblo: Unexpected value after '--version'.\n"},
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
        Case{"seed_without_its_number", {"--seed"}, false, 2, "tamblo: Missing value after '--seed'.\n"},
        Case{"seed_with_a_replay", {"--seed", "1", "--replay", "a"}, false, 2,
             "tamblo: --seed does not go with --replay, whose recording carries its own seed\n"},
        Case{"exit_state_alone", {"--exit-state", "s"}, false, 2, "tamblo: --exit-state goes only with --replay\n"},
        Case{"exit_state_empty", {"--replay", "a", "--exit-state", ""}, false, 2,
             "tamblo: --exit-state needs a file name, got an empty one\n"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ProgramOptions, TakesTheFilesAndTheSeed)
{
    const ProgramOptions record = ProgramOptions::Parse(std::vector<std::string>{"--record", "my game.recording", "--seed", "42"});
    EXPECT_EQ(record.recordPath, "my game.recording");
    EXPECT_EQ(record.seed, 42u);
    EXPECT_TRUE(record.replayPath.empty());
    const ProgramOptions replay = ProgramOptions::Parse(std::vector<std::string>{"--replay=old.recording", "--exit-state", "s"});
    EXPECT_EQ(replay.replayPath, "old.recording");
    EXPECT_EQ(replay.exitStatePath, "s");
    EXPECT_FALSE(replay.seed);
}

// A platform's own options (Qt's) pass through, with their values; every
// other word is the game's.
TEST(ProgramOptions, LetsThePlatformsOptionsThrough)
{
    const PlatformOption platform[] = {{"platform", true}, {"reverse", false}};
    const auto parse = [&](std::vector<std::string> arguments) { return ProgramOptions::Parse(arguments, platform); };
    const ProgramOptions both = parse({"-platform", "offscreen", "--reverse", "--seed", "7", "--platform=xcb"});
    EXPECT_TRUE(both.play) << both.errorLine;
    EXPECT_EQ(both.seed, 7u);
    EXPECT_EQ(parse({"-platform"}).errorLine, "tamblo: Missing value after '-platform'.\n");
    EXPECT_EQ(parse({"-reverse=yes"}).errorLine, "tamblo: Unexpected value after '-reverse'.\n");
    EXPECT_EQ(parse({"-style", "x"}).errorLine, "tamblo: unknown option '-style' (try --help)\n");
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"-platform", "x"}).errorLine,
              "tamblo: unknown option '-platform' (try --help)\n");
}

// The web page reads its ?seed= with the same parser.
TEST(ProgramOptions, ReadsASeedWhereverItIsTyped)
{
    std::string refusal;
    EXPECT_EQ(ReadSeed("seed", "4294967295", refusal), 4294967295u);
    EXPECT_EQ(refusal, "");
    for (const char* typed : {"1.5", "12junk", "", "-0", "4294967296", "0x10"}) {
        EXPECT_EQ(ReadSeed("seed", typed, refusal), std::nullopt) << typed;
        EXPECT_EQ(refusal, std::string("bad seed '") + typed + "': expected an unsigned 32-bit decimal number");
    }
}

TEST(ProgramOptions, PrintsTheVersionAndTheHelp)
{
    EXPECT_EQ(ProgramOptions::Parse(std::vector<std::string>{"--version"}).standardOutput,
              std::string("tamblo ") + ProjectVersion + "\n");
    const std::string help = ProgramOptions::Parse(std::vector<std::string>{"-h"}).standardOutput;
    EXPECT_EQ(help.rfind("Usage: tamblo [options]\n", 0), 0u) << help;
    for (const char* option : {"--record <file>", "--replay <file>", "--seed <n>", "--exit-state <file>", "--version", "--help"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace tamblo::window
