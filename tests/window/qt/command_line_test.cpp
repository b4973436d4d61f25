// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qt/command_line.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

// One command line and the four results compared for it. The table fills the fields by position,
// so their order here must match the rows. The seed and the file paths have no field: a row such
// as "seed" shows that the value is accepted, not what it is read as.
struct Case {
    // Ends up in the test's full name through the lambda that closes the table, so it must be
    // unique there and hold only letters, digits and underscores; "--seed" itself would not do.
    const char* name;
    // An empty string in the list is still an argument: {"--record", ""} gives a value that is
    // empty, while {"--record"} gives none, and the two expect different messages.
    std::vector<const char*> arguments;  // after the program's name
    bool play;
    // 0 in the rows that play or print the version, 2 in those that end with an error line.
    int exitStatus;
    std::string standardOutput;  // exactly, unless empty and play
    std::string errorLine;       // exactly
};

// As the Qt program reads its argv: Qt's own options let through.
ProgramOptions ParseArguments(const std::vector<const char*>& arguments)
{
    // Slot 0 stands for the program's name, so {"-v"} is handed on as two entries. Unlike the argv
    // of main, no null pointer closes the array: the count alone says where it stops.
    std::vector<const char*> argv{"tamblo"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointer is taken only after the insert, which may move the vector's storage.
    return ProgramOptions::Parse(ArgumentsAfterName(static_cast<int>(argv.size()), argv.data()), QtOwnOptions());
}

// Follows ProjectVersion, so a new version needs no change in the table. The newline belongs to it
// because the output is compared whole.
const std::string Version = std::string("tamblo ") + ProjectVersion + "\n";

class CommandLineTest : public testing::TestWithParam<Case> {};

// The checks are EXPECTs, so a failing row reports all four differences at once. Rows that play
// expect both texts empty, which makes a stray warning a failure too.
TEST_P(CommandLineTest, Parses)
{
    const Case& c = GetParam();
    const ProgramOptions result = ParseArguments(c.arguments);
    EXPECT_EQ(result.play, c.play);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.standardOutput, c.standardOutput);
    EXPECT_EQ(result.errorLine, c.errorLine);
}

// Some rows pin down which argument gets the blame. With {"a", "b"} the first name passes and 'b'
// is reported; after "--", "-platform" takes that first place, so 'offscreen' is reported. The
// seed rows sit on either side of the 32-bit limit: 4294967295 plays, 4294967296 is refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        Case{"none", {}, true, 0, "", ""},
        Case{"version", {"--version"}, false, 0, Version, ""},
        Case{"short_version", {"-v"}, false, 0, Version, ""},
        Case{"unknown_long_option", {"--frobnicate"}, false, 2, "",
             "tamblo: unknown option '--frobnicate' (try --help)\n"},
        Case{"unknown_short_option", {"-q"}, false, 2, "", "tamblo: unknown option '-q' (try --help)\n"},
        Case{"unknown_option_with_value", {"--colour=red"}, false, 2, "",
             "tamblo: unknown option '--colour' (try --help)\n"},
        Case{"unknown_after_qt_option", {"-reverse", "--rewind"}, false, 2, "",
             "tamblo: unknown option '--rewind' (try --help)\n"},
        Case{"record_without_its_file", {"--record"}, false, 2, "", "tamblo: '--record' needs a value (try --help)\n"},
        Case{"record_and_replay", {"--record", "a", "--replay", "b"}, true, 0, "", ""},
        Case{"record_over_an_existing_file", {"-reverse", "--record", "a", "--overwrite"}, true, 0, "", ""},
        Case{"overwrite_alone", {"--overwrite", "-reverse"}, false, 2, "",
             "tamblo: '--overwrite' goes only with '--record' (try --help)\n"},
        Case{"replay", {"--replay", "game.recording"}, true, 0, "", ""},
        // An unset variable in a script: no game may go unrecorded unsaid.
        Case{"record_an_empty_name", {"--record", ""}, false, 2, "",
             "tamblo: '--record' needs a file name, got an empty one (try --help)\n"},
        Case{"record_an_empty_name_after_equals", {"--record="}, false, 2, "",
             "tamblo: '--record' needs a file name, got an empty one (try --help)\n"},
        Case{"replay_an_empty_name", {"--replay", ""}, false, 2, "",
             "tamblo: '--replay' needs a file name, got an empty one (try --help)\n"},
        Case{"a_file_alone", {"level2"}, true, 0, "", ""},
        Case{"two_files", {"a", "b"}, false, 2, "", "tamblo: unexpected argument 'b' (try --help)\n"},
        Case{"qt_option_without_its_value", {"-platform"}, false, 2, "",
             "tamblo: '-platform' needs a value (try --help)\n"},
        Case{"version_takes_no_value", {"--version=2"}, false, 2, "",
             "tamblo: '--version' takes no value (try --help)\n"},
        // Qt's own options are left for QApplication.
        Case{"qt_platform", {"-platform", "offscreen"}, true, 0, "", ""},
        Case{"qt_style_with_equals", {"-style=fusion"}, true, 0, "", ""},
        Case{"qt_switches", {"-reverse", "-sync"}, true, 0, "", ""},
        Case{"qt_option_with_two_dashes", {"--platform", "offscreen"}, true, 0, "", ""},
        Case{"qt_switch_takes_no_value", {"-reverse=1"}, false, 2, "", "tamblo: '-reverse' takes no value (try --help)\n"},
        // A Qt option's value is its own, even when it looks like an option.
        Case{"qt_option_value_like_an_option", {"-name", "--record"}, true, 0, "", ""},
        Case{"qt_option_value_after_equals", {"--platform=offscreen", "-name=x"}, true, 0, "", ""},
        // After "--" nothing is an option, Qt's neither; tamblo takes no operand.
        Case{"qt_option_after_the_end_of_options", {"--", "-platform", "offscreen"}, false, 2, "",
             "tamblo: unexpected argument 'offscreen' (try --help)\n"},
        Case{"seed_after_equals_beside_qt", {"-reverse", "--seed=7"}, true, 0, "", ""},
        Case{"version_beside_a_mistake", {"--frobnicate", "-platform", "x", "-v"}, false, 0, Version, ""},
        // The game's random seed, as tamblo-sim takes it.
        Case{"seed", {"--seed", "4294967295"}, true, 0, "", ""},
        Case{"seed_too_big", {"--seed", "4294967296"}, false, 2, "",
             "tamblo: '--seed' takes a whole number from 0 to 4294967295, got '4294967296' (try --help)\n"},
        Case{"seed_with_a_replay", {"--seed", "1", "--replay", "a"}, false, 2, "",
             "tamblo: '--seed' does not go with '--replay': the recording carries its own seed (try --help)\n"},
        // The same options as on every desktop port.
        Case{"exit_state", {"--replay", "a", "--exit-state", "s"}, true, 0, "", ""},
        Case{"exit_state_alone", {"--exit-state", "s"}, false, 2, "", "tamblo: '--exit-state' goes only with '--replay' (try --help)\n"},
        Case{"seed_with_a_fraction", {"--seed", "1.5"}, false, 2, "",
             "tamblo: '--seed' takes a whole number from 0 to 4294967295, got '1.5' (try --help)\n"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Checks the paths, which the table leaves out, in both spellings: the value as the next argument
// and after an equals sign.
TEST(CommandLineRecording, TakesTheFileToRecordToOrReplayFrom)
{
    // The space stays inside one argument, so the name must come back whole.
    const ProgramOptions record = ParseArguments({"--record", "my game.recording"});
    EXPECT_TRUE(record.play);
    EXPECT_EQ(record.recordPath, "my game.recording");
    EXPECT_TRUE(record.replayPath.empty());
    // A Qt option and its value come first, to show that skipping them does not disturb the
    // options that follow. The exit state is accepted here because a replay goes with it.
    const ProgramOptions replay = ParseArguments({"-platform", "offscreen", "--replay=old.recording",
                                                  "--exit-state", "end.state"});
    EXPECT_TRUE(replay.play);
    EXPECT_EQ(replay.replayPath, "old.recording");
    EXPECT_EQ(replay.exitStatePath, "end.state");
    EXPECT_TRUE(replay.recordPath.empty());
    // A file name reaches the game as the bytes typed, whatever they are.
    const ProgramOptions latin1 = ParseArguments({"--record", "partie \xe9t\xe9.recording"});
    // A lone \xe9 before a 't' is not valid UTF-8, so a pass through a text decoder could alter
    // the name. When editing the literal, keep hex digits from directly following an escape, which
    // would absorb them.
    EXPECT_EQ(latin1.recordPath, "partie \xe9t\xe9.recording");
    const std::string help = ParseArguments({"--help"}).standardOutput;
    EXPECT_NE(help.find("--record <file>"), std::string::npos) << help;
    EXPECT_NE(help.find("--replay <file>"), std::string::npos) << help;
}

TEST(CommandLineHelp, NamesTheProgramAndItsOptionsButNotQts)
{
    // Both spellings go through the same checks, the last of which compares with a parse that is
    // given no Qt options.
    for (const char* option : {"--help", "-h"}) {
        const ProgramOptions result = ParseArguments({option});
        EXPECT_FALSE(result.play);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_TRUE(result.errorLine.empty());
        const std::string help = result.standardOutput;
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix; a usage line further down would not count.
        EXPECT_EQ(help.rfind("Usage: tamblo [options]\n", 0), 0u) << help;
        EXPECT_NE(help.find("--version"), std::string::npos) << help;
        EXPECT_NE(help.find("--help"), std::string::npos) << help;
        EXPECT_NE(help.find("--exit-state <file>"), std::string::npos) << help;
        // Matches the bare word anywhere, so the help cannot use "platform" even in a sentence
        // without failing here.
        EXPECT_EQ(help.find("platform"), std::string::npos) << help;
        // One help text for every desktop port.
        EXPECT_EQ(help, ProgramOptions::Parse(std::vector<std::string>{option}).standardOutput);
    }
}

}  // namespace
}  // namespace tamblo::window
