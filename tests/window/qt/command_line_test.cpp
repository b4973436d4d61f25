// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"
#include "tamblo_version.h"

namespace tamblo::window {
namespace {

struct Case {
    const char* name;
    std::vector<const char*> arguments;  // after the program's name
    bool play;
    int exitStatus;
    std::string standardOutput;  // exactly, unless empty and play
    std::string errorLine;       // exactly
};

CommandLine ParseArguments(const std::vector<const char*>& arguments)
{
    QStringList list{QStringLiteral("tamblo")};
    for (const char* argument : arguments)
        list << QString::fromUtf8(argument);
    return CommandLine::Parse(list);
}

const std::string Version = std::string("tamblo ") + ProjectVersion + "\n";

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, Parses)
{
    const Case& c = GetParam();
    const CommandLine result = ParseArguments(c.arguments);
    EXPECT_EQ(result.play, c.play);
    EXPECT_EQ(result.exitStatus, c.exitStatus);
    EXPECT_EQ(result.standardOutput.toStdString(), c.standardOutput);
    EXPECT_EQ(result.errorLine.toStdString(), c.errorLine);
}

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
        Case{"record_without_its_file", {"--record"}, false, 2, "", "tamblo: Missing value after '--record'.\n"},
        Case{"record_and_replay", {"--record", "a", "--replay", "b"}, false, 2, "",
             "tamblo: --record and --replay do not go together\n"},
        Case{"replay", {"--replay", "game.recording"}, true, 0, "", ""},
        // An unset variable in a script: no game may go unrecorded unsaid.
        Case{"record_an_empty_name", {"--record", ""}, false, 2, "",
             "tamblo: --record needs a file name, got an empty one\n"},
        Case{"record_an_empty_name_after_equals", {"--record="}, false, 2, "",
             "tamblo: --record needs a file name, got an empty one\n"},
        Case{"replay_an_empty_name", {"--replay", ""}, false, 2, "",
             "tamblo: --replay needs a file name, got an empty one\n"},
        Case{"stray_argument", {"level2"}, false, 2, "", "tamblo: unexpected argument 'level2' (try --help)\n"},
        Case{"qt_option_without_its_value", {"-platform"}, false, 2, "",
             "tamblo: Missing value after '-platform'.\n"},
        Case{"version_takes_no_value", {"--version=2"}, false, 2, "",
             "tamblo: Unexpected value after '--version'.\n"},
        // Qt's own options are left for QApplication.
        Case{"qt_platform", {"-platform", "offscreen"}, true, 0, "", ""},
        Case{"qt_style_with_equals", {"-style=fusion"}, true, 0, "", ""},
        Case{"qt_switches", {"-reverse", "-sync"}, true, 0, "", ""},
        // The game's random seed, as tamblo-sim takes it.
        Case{"seed", {"--seed", "4294967295"}, true, 0, "", ""},
        Case{"seed_too_big", {"--seed", "4294967296"}, false, 2, "",
             "tamblo: bad --seed '4294967296': expected an unsigned 32-bit decimal number\n"},
        Case{"seed_with_a_replay", {"--seed", "1", "--replay", "a"}, false, 2, "",
             "tamblo: --seed does not go with --replay, whose recording carries its own seed\n"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CommandLineRecording, TakesTheFileToRecordToOrReplayFrom)
{
    const CommandLine record = ParseArguments({"--record", "my game.recording"});
    EXPECT_TRUE(record.play);
    EXPECT_EQ(record.recordPath.toStdString(), "my game.recording");
    EXPECT_TRUE(record.replayPath.isEmpty());
    const CommandLine replay = ParseArguments({"-platform", "offscreen", "--replay=old.recording"});
    EXPECT_TRUE(replay.play);
    EXPECT_EQ(replay.replayPath.toStdString(), "old.recording");
    EXPECT_TRUE(replay.recordPath.isEmpty());
    const std::string help = ParseArguments({"--help"}).standardOutput.toStdString();
    EXPECT_NE(help.find("--record <file>"), std::string::npos) << help;
    EXPECT_NE(help.find("--replay <file>"), std::string::npos) << help;
}

TEST(CommandLineHelp, NamesTheProgramAndItsOptionsButNotQts)
{
    for (const char* option : {"--help", "-h"}) {
        const CommandLine result = ParseArguments({option});
        EXPECT_FALSE(result.play);
        EXPECT_EQ(result.exitStatus, 0);
        EXPECT_TRUE(result.errorLine.isEmpty());
        const std::string help = result.standardOutput.toStdString();
        EXPECT_EQ(help.rfind("Usage: tamblo [options]\n", 0), 0u) << help;
        EXPECT_NE(help.find("--version"), std::string::npos) << help;
        EXPECT_NE(help.find("--help"), std::string::npos) << help;
        EXPECT_EQ(help.find("platform"), std::string::npos) << help;
    }
}

}  // namespace
}  // namespace tamblo::window
