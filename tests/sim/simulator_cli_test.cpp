// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "simulator_cli.h"

namespace tamblo::sim {
namespace {

struct SimRun {
    int status;
    std::string out;
    std::string err;
};

SimRun Simulate(std::vector<std::string_view> args, const std::string& script = "")
{
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = RunSimulator(args, in, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

const char* const StartLine =
    "0 FormCreate board=8,362 ball=58,355 target=58,62 flame=80,174,0 bar=370 angle=0 ticks=0 "
    "origin=0,0 heading=0 timers=01101";

TEST(Simulator, PrintsEveryEventWithThePlayfield)
{
    const SimRun run = Simulate({}, "key 13\nwait 50\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> expected = {
        StartLine,
        "0 FormKeyDown board=8,362 ball=58,355 target=58,62 flame=80,174,0 bar=370 angle=330 ticks=0 origin=58,355 heading=0 timers=11101",
        "20 Timer1Timer board=8,362 ball=62,353 target=58,62 flame=80,174,0 bar=370 angle=330 ticks=1 origin=58,355 heading=0 timers=11101",
        "40 Timer1Timer board=8,362 ball=67,350 target=58,62 flame=80,174,0 bar=370 angle=330 ticks=2 origin=58,355 heading=0 timers=11101",
        "50 Timer2Timer board=8,362 ball=67,350 target=60,62 flame=80,174,0 bar=370 angle=330 ticks=2 origin=58,355 heading=0 timers=11101",
    };
    EXPECT_EQ(Lines(run.out), expected);
}

TEST(Simulator, TimersDueTogetherRunInNumberOrderAndInputDoesNotAdvanceTime)
{
    const SimRun run = Simulate({}, "wait 3000\nmove 40 0\npress\nwait 0\n");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[lines.size() - 4].substr(0, 17), "3000 Timer2Timer ");
    EXPECT_EQ(lines[lines.size() - 3].substr(0, 17), "3000 Timer3Timer ");
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 19), "3000 FormMouseMove ");
    EXPECT_EQ(lines.back().substr(0, 19), "3000 FormMouseDown ");
}

TEST(Simulator, SeedDecidesTheSkullsWandering)
{
    const SimRun a = Simulate({"--seed", "7"}, "wait 20000\n");
    const SimRun b = Simulate({"--seed", "7"}, "wait 20000\n");
    const SimRun c = Simulate({"--seed", "8"}, "wait 20000\n");
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
}

TEST(Simulator, HelpIsNotAnError)
{
    const SimRun run = Simulate({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: tamblo-sim"), std::string::npos);
}

struct BadRun {
    std::vector<std::string_view> args;
    std::string script;
    std::string error;
    std::size_t linesBefore;  // lines printed before the error
};

TEST(Simulator, BadInputStopsWithOneLineAndStatus2)
{
    const std::string missing = (std::filesystem::temp_directory_path() / "tamblo-no-such-script").string();
    const std::string directory = std::filesystem::temp_directory_path().string();
    const BadRun runs[] = {
        {{}, "key 13\nwait 40\nbounce\n", "tamblo-sim: line 3: unknown command 'bounce'\n", 4},
        {{}, "# start\n\nwait\n", "tamblo-sim: line 3: 'wait' takes 1 argument, got 0\n", 1},
        {{}, "press now\n", "tamblo-sim: line 1: 'press' takes no arguments, got 1\n", 1},
        {{}, "move 1 2\r\nkey x\n", "tamblo-sim: line 2: 'x' is not a number\n", 2},
        {{}, "key 70000", "tamblo-sim: line 1: '70000' is out of range for 'key' (0 to 65535)\n", 1},
        {{"--seed", "-1"}, "", "tamblo-sim: bad --seed '-1': expected an unsigned 32-bit decimal number\n", 0},
        {{"--seed", "4294967296"}, "", "tamblo-sim: bad --seed '4294967296': expected an unsigned 32-bit decimal number\n", 0},
        {{"--seed", ""}, "", "tamblo-sim: bad --seed '': expected an unsigned 32-bit decimal number\n", 0},
        {{"--seed"}, "", "tamblo-sim: --seed needs a value\n", 0},
        {{"--speed", "2"}, "", "tamblo-sim: unknown option '--speed' (try --help)\n", 0},
        {{"a.txt", "b.txt"}, "", "tamblo-sim: more than one script given\n", 0},
        {{missing}, "", "tamblo-sim: cannot open '" + missing + "': No such file or directory\n", 0},
        {{directory}, "", "tamblo-sim: cannot open '" + directory + "': is a directory\n", 0},
    };
    for (const BadRun& bad : runs) {
        const SimRun run = Simulate(bad.args, bad.script);
        EXPECT_EQ(run.status, 2) << bad.error;
        EXPECT_EQ(run.err, bad.error);
        EXPECT_EQ(Lines(run.out).size(), bad.linesBefore) << bad.error;
    }
}

TEST(Simulator, ReadsTheScriptFromAFileOrDash)
{
    const auto path = std::filesystem::temp_directory_path() / "tamblo-sim-test.script";
    std::ofstream(path) << "key 39\n";
    const SimRun fromFile = Simulate({"--seed", "3", path.string()});
    const SimRun fromInput = Simulate({"-"}, "key 39\n");
    std::filesystem::remove(path);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, fromInput.out);
    EXPECT_EQ(Lines(fromFile.out).size(), 2u);
}

// Messages held open far longer than any player would cannot overflow the
// stack however deep flames nest them: the run stops with an error instead.
TEST(Simulator, NestedMessagesHaveADepthLimit)
{
    // A long message, the paddle parked where the flame keeps landing.
    std::string script = "notice 2000000000\n";
    script += "move 40 0\n";
    script += "wait 2000000000\n";
    const SimRun run = Simulate({}, script);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tamblo-sim: line 3: messages nested more than 1000 deep\n");
}

}  // namespace
}  // namespace tamblo::sim
