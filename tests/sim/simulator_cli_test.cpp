// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bytes/byte_sink.h"
#include "bytes/byte_source.h"
#include "command_line_cases.h"
#include "bytes/memory_source.h"
#include "sim_run.h"
#include "sim/simulation.h"
#include "sim/simulator_cli.h"
#include "bytes/string_sink.h"

namespace tamblo::sim {
namespace {

using namespace std::string_literals;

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

// The grammar tamblo shares, through tamblo-sim's own entry point: what is
// accepted plays as the seed it gives, a mistake is one line and status 2.
class SharedGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(SharedGrammar, MeansWhatItMeansToTamblo)
{
    const GrammarCase& c = GetParam();
    const SimRun run = Simulate(c.arguments, "wait 20000\n");
    if (!c.mistake.empty()) {
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tamblo-sim: " + c.mistake + "\n");
        EXPECT_EQ(run.out, "");
        return;
    }
    const std::string seed = std::to_string(*c.seed);
    const SimRun seeded = Simulate({"--seed", seed}, "wait 20000\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, seeded.out);
    EXPECT_NE(run.out, Simulate({}, "wait 20000\n").out) << "the seed " << seed << " is not the default one";
}

INSTANTIATE_TEST_SUITE_P(TambloSim, SharedGrammar, testing::ValuesIn(GrammarCases()),
                         [](const testing::TestParamInfo<GrammarCase>& info) { return std::string(info.param.name); });

class SharedAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(SharedAnswers, AnswerWhereverTheyStand)
{
    const AnswerCase& c = GetParam();
    const SimRun run = Simulate(c.arguments, "key 13\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    if (c.help)
        EXPECT_EQ(run.out.rfind("Usage: tamblo-sim [options] [SCRIPT | RECORDING | LINK]\n", 0), 0u) << run.out;
    else
        EXPECT_EQ(run.out, "tamblo-sim " TAMBLO_VERSION "\n");
}

INSTANTIATE_TEST_SUITE_P(TambloSim, SharedAnswers, testing::ValuesIn(AnswerCases()),
                         [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// --help and --version answer beside a script too.
TEST(Simulator, HelpAndVersionAnswerBesideAScript)
{
    EXPECT_EQ(Simulate({"--seed", "3", "game.script", "--help"}, "").out.rfind("Usage: tamblo-sim ", 0), 0u);
    EXPECT_EQ(Simulate({"game.script", "--version"}, "").out, "tamblo-sim " TAMBLO_VERSION "\n");
}

struct BadRun {
    std::vector<std::string_view> args;
    std::string script;
    std::string error;
    std::size_t linesBefore;  // lines printed before the error
};

TEST(Simulator, BadInputStopsWithOneLineAndStatus2)
{
    // A folder as deep as a player's recordings may lie, wherever the temporary
    // folder is: a file name cut after a few dozen bytes would not be recognised.
    const TemporaryFolder folder("sim-test");
    const std::filesystem::path deepPath =
        folder.Path() / "a folder as deep as the recordings a player keeps" / "for later";
    std::filesystem::create_directories(deepPath);
    const std::string deep = deepPath.string();
    const std::string missing = deep + "/tamblo-no-such-script";
    const std::string directory = deep;
    const std::string hostile = deep + "/new\nline\x1b[2J";
    const std::string script = (deepPath / "bad.script").string();
    std::ofstream(script) << "bounce\n";
    const BadRun runs[] = {
        {{}, "key 13\nwait 40\nbounce\n", "tamblo-sim: standard input: line 3: unknown command 'bounce'\n", 4},
        {{}, "# start\n\nwait\n", "tamblo-sim: standard input: line 3: 'wait' takes 1 argument, got 0\n", 1},
        {{}, "press now\n", "tamblo-sim: standard input: line 1: 'press' takes no arguments, got 1\n", 1},
        {{"-"}, "move 1 2\r\nkey x\n", "tamblo-sim: standard input: line 2: 'x' is not a number\n", 2},
        {{}, "key 70000", "tamblo-sim: standard input: line 1: '70000' is out of range for 'key' (0 to 65535)\n", 1},
        {{"--seed", "4294967296"}, "", "tamblo-sim: " + SeedRefused("4294967296") + "\n", 0},
        {{"--seed", ""}, "", "tamblo-sim: " + SeedRefused("") + "\n", 0},
        {{"--speed", "2"}, "", "tamblo-sim: unknown option '--speed' (try --help)\n", 0},
        {{"a.txt", "b.txt"}, "", "tamblo-sim: unexpected argument 'b.txt' (try --help)\n", 0},
        {{"--", "a.txt", "b.txt"}, "", "tamblo-sim: unexpected argument 'b.txt' (try --help)\n", 0},
        // After "--" a word is the script's name, whatever it looks like.
        {{"--", "--seed"}, "", "tamblo-sim: cannot open '--seed': No such file or directory\n", 0},
        {{"--", "--"}, "", "tamblo-sim: cannot open '--': No such file or directory\n", 0},
        {{script, "--seed=1"}, "", "tamblo-sim: '" + script + "': line 1: unknown command 'bounce'\n", 1},
        {{missing}, "", "tamblo-sim: cannot open '" + missing + "': No such file or directory\n", 0},
        {{directory}, "", "tamblo-sim: cannot open '" + directory + "': is a directory\n", 0},
        {{hostile}, "", "tamblo-sim: cannot open '" + deep + "/new\\x0aline\\x1b[2J': No such file or directory\n", 0},
        // Hostile bytes are escaped, in scripts and in arguments alike; a
        // long word from a script is cut, a file name the player gave is not.
        {{}, "move 1 2\n\x1b[2Jjump\0\\\xff\n"s,
         "tamblo-sim: standard input: line 2: unknown command '\\x1b[2Jjump\\x00\\\\\\xff'\n", 2},
        {{}, "key " + std::string(300, '9') + "\n",
         "tamblo-sim: standard input: line 1: '" + std::string(40, '9') + "...' is out of range for 'key' (0 to 65535)\n", 1},
        {{"--seed", "\x1b]0;x\a"}, "", "tamblo-sim: " + SeedRefused("\\x1b]0;x\\x07") + "\n", 0},
        // A line may hold 4096 bytes; one more stops the run before it is parsed.
        {{}, "#" + std::string(4095, 'x') + "\nkey 13\n" + std::string(4097, ' ') + "\nkey 39\n",
         "tamblo-sim: standard input: line 3: line too long\n", 2},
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
    const TemporaryFolder folder("sim-script-file");
    const std::string path = folder / "keys.script";
    std::ofstream(path) << "key 39\n";
    const SimRun fromFile = Simulate({"--seed", "3", path});
    const SimRun fromInput = Simulate({"-"}, "key 39\n");
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, fromInput.out);
    EXPECT_EQ(Lines(fromFile.out).size(), 2u);
}

// Serves an endless line of 'a' and counts what it served.
class EndlessLine : public recording::ByteSource {
public:
    std::size_t served = 0;

protected:
    bool Fill() override
    {
        chunk_.fill('a');
        Window(chunk_.data(), chunk_.data() + chunk_.size());
        served += chunk_.size();
        return true;
    }
    bool Restart() override { return false; }

private:
    std::array<char, 64> chunk_{};
};

TEST(Simulator, AnEndlessLineIsNotReadIntoMemory)
{
    EndlessLine endless;
    recording::StringSink out, err;
    EXPECT_EQ(RunSimulator({}, endless, out, err), 2);
    EXPECT_EQ(err.Text(), "tamblo-sim: standard input: line 1: line too long\n");
    EXPECT_LE(endless.served, 4096u + 64u);
}

// Takes `room` bytes, then fails every write, as a full disk does.
class FullDisk : public recording::ByteSink {
public:
    explicit FullDisk(std::size_t room) : room_(room) {}
    std::size_t written = 0;

protected:
    bool Put(const char*, std::size_t count) override
    {
        const std::size_t taken = std::min(count, room_ - written);
        written += taken;
        return taken == count;
    }

private:
    std::size_t room_;
};

TEST(Simulator, AFailedWriteStopsTheRunAtOnce)
{
    FullDisk disk(1000);
    recording::MemorySource in("wait 2000000000\n");
    recording::StringSink err;
    EXPECT_EQ(RunSimulator({}, in, disk, err), 2);
    EXPECT_EQ(err.Text(), "tamblo-sim: error writing the output\n");

    // Not at the end of a long wait: at the first line that could not be written.
    FullDisk again(1000);
    Simulation sim(1, again);
    sim.Start();
    EXPECT_THROW(sim.Wait(2'000'000'000), OutputError);
    EXPECT_LT(sim.Now(), 10'000);
}

class ThrowingSink : public recording::ByteSink {
protected:
    bool Put(const char*, std::size_t) override { throw std::bad_alloc(); }
};

// Whatever escapes (here memory running out under the output stream) ends in
// one line and status 2, never an abort.
TEST(Simulator, AnEscapingExceptionIsOneLineOfError)
{
    ThrowingSink thrower;
    recording::MemorySource in("key 13\n");
    recording::StringSink err;
    EXPECT_EQ(RunSimulator({}, in, thrower, err), 2);
    EXPECT_EQ(err.Text(), "tamblo-sim: out of memory\n");
}

// Messages held open far longer than any player would, while flames keep
// landing on the paddle: the game opens them up to its limit and no further,
// and the run goes on to its end.
TEST(Simulator, NestedMessagesStopAtTheGamesLimit)
{
    const SimRun run = Simulate({}, "notice 3600000\nmove 40 0\nwait 3600000\nkey 13\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    int open = 0;
    int deepest = 0;
    int endingsAtTheLimit = 0;
    for (const std::string& line : Lines(run.out)) {
        if (line.find(" notice ") != std::string::npos)
            deepest = std::max(deepest, ++open);
        else if (line.find(" dismiss ") != std::string::npos)
            --open;
        else if (open == MaxOpenNotices && line.find(" Timer4Timer ") != std::string::npos
                 && line[line.size() - 2] == '0')  // timers=NNN0N: a flame landed
            ++endingsAtTheLimit;
    }
    EXPECT_EQ(deepest, MaxOpenNotices);
    EXPECT_GT(endingsAtTheLimit, 10);
    EXPECT_EQ(open, 0);
    EXPECT_NE(run.out.rfind(" FormKeyDown "), std::string::npos) << "the script ran to its last line";
}

}  // namespace
}  // namespace tamblo::sim
