// SPDX-License-Identifier: MIT
// The compact form: made from a whole recording and expanded back, byte for
// byte, on games played in the window and on games played at random; and
// bad compact input refused in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "random_game.h"
#include "sim_run.h"

namespace tamblo::sim {
namespace {

std::string ReadWhole(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are on disk, which a byte-for-byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SimRun Compacted(const std::string& whole)
{
    // The second argument of Simulate is what the program reads as its standard input.
    return Simulate({"--compact"}, whole);
}

SimRun Expanded(const std::string& compact)
{
    return Simulate({"--expand"}, compact);
}

// The ASSERT macros need a function returning void, and a failed one leaves only this helper. A
// caller's loop therefore goes on to its next recording or seed.
void ExpectRoundTrip(const std::string& whole)
{
    const SimRun compact = Compacted(whole);
    ASSERT_EQ(compact.status, 0) << compact.err;
    const SimRun expanded = Expanded(compact.out);
    ASSERT_EQ(expanded.status, 0) << expanded.err;
    EXPECT_EQ(expanded.out, whole);
    // Equal bytes alone would also pass if both conversions merely copied their input, so the
    // compact form must be strictly shorter.
    EXPECT_LT(compact.out.size(), whole.size());
}

std::vector<std::filesystem::path> PlayedRecordings()
{
    std::vector<std::filesystem::path> files{TAMBLO_NESTED_RECORDING};
    for (const auto& entry : std::filesystem::directory_iterator(TAMBLO_GOLDEN_DIR))
        if (entry.path().extension() == ".recording")
            files.push_back(entry.path());
    return files;
}

TEST(CompactForm, EveryPlayedRecordingComesBackByteForByte)
{
    const auto files = PlayedRecordings();
    // The list starts with the nested recording, so asking for two means that the golden directory
    // gave at least one more. An empty directory would otherwise go unnoticed.
    ASSERT_GE(files.size(), 2u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        ExpectRoundTrip(ReadWhole(file));
    }
}

TEST(CompactForm, RandomGamesComeBackByteForByte)
{
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        for (const bool late : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (late ? ", late ticks" : ""));
            const std::string whole = RandomGame(seed, late).Play(60'000);
            // The generated game must replay by itself before its round trip is judged. A failure
            // here points at the game maker, not at the compact form, and it ends the whole test
            // because the assertion stands in the test body.
            ASSERT_NO_THROW(ReplayedEnd(whole));
            ExpectRoundTrip(whole);
        }
    }
}

// A game of each kind the compact form meets, compacted and expanded back
// byte for byte; `holds` is a line its compact form must have, to show that
// the game goes the way the row says.
struct RoundTrip {
    std::string name;
    std::string whole;
    std::string holds;
};

std::vector<RoundTrip> RoundTrips()
{
    return {
        // 1.0.0's window put three ticks in five off the clock: each is
        // written, after a count of the foretold ticks before it.
        {"1.0.0, played in the window", ReadWhole(TAMBLO_PLAYED_RECORDING), "\nr 1\n"},
        {"1.0.0, messages nested on a virtual clock", ReadWhole(TAMBLO_NESTED_RECORDING), "\n19200 x\n"},
        // On the clock an input's time stands for every tick before it; the
        // clock ticks on while a message is open, and a message that opened
        // a millisecond after its tick is timed.
        {"on the clock, messages open a while", RandomGame(3, false).Play(60'000), " x\n"},
        {"on the clock, a message opened late", RandomGame(3, false).Play(60'000), "\n1 n\n"},
        // A late tick that comes after an input that was due before it:
        // the input counts the ticks before it, none at times.
        {"late ticks", RandomGame(5, true).Play(60'000), "\nr 0\n"},
    };
}

TEST(CompactForm, EveryKindOfGameComesBackByteForByte)
{
    for (const RoundTrip& game : RoundTrips()) {
        SCOPED_TRACE(game.name);
        const SimRun compact = Compacted(game.whole);
        ASSERT_EQ(compact.status, 0) << compact.err;
        EXPECT_TRUE(compact.out.starts_with("tamblo-compact 2\n"));
        EXPECT_NE(compact.out.find(game.holds), std::string::npos);
        const SimRun expanded = Expanded(compact.out);
        ASSERT_EQ(expanded.status, 0) << expanded.err;
        EXPECT_EQ(expanded.out, game.whole);
    }
}

// On the clock a tick is written only where its message opened later than
// it, and the end (the window closed with ticks due) counts the ticks before
// it: every run's count comes before such a tick and its 'n', or the end.
TEST(CompactForm, OnTheClockATickIsWrittenOnlyForItsMessage)
{
    const std::string compact = Compacted(RandomGame(3, false).Play(60'000)).out;
    int runs = 0;
    for (auto at = compact.find("\nr "); at != std::string::npos; at = compact.find("\nr ", at + 1)) {
        ++runs;
        const auto next = compact.find('\n', at + 1) + 1;
        const auto after = compact.find('\n', next) + 1;
        const bool end = compact.compare(compact.find(' ', next), 3, " e ") == 0;
        EXPECT_TRUE(end || compact.compare(after, 4, "1 n\n") == 0) << compact.substr(at, 40);
    }
    EXPECT_GT(runs, 1);
}

// Version 1's compact forms and links, as 1.0.0 wrote them, still expand to
// the recordings they were made from and replay as they do.
TEST(CompactForm, VersionOneStillExpands)
{
    const std::string seeds = TAMBLO_FUZZ_SEEDS;
    const std::vector<std::pair<std::string, std::string>> games = {
        {seeds + "/win-played-1.compact", TAMBLO_PLAYED_RECORDING},
        {seeds + "/nested-boxes-1.compact", TAMBLO_NESTED_RECORDING},
    };
    for (const auto& [compact, whole] : games) {
        SCOPED_TRACE(compact);
        const std::string old = ReadWhole(compact);
        ASSERT_TRUE(old.starts_with("tamblo-compact 1\n"));
        const SimRun expanded = Expanded(old);
        ASSERT_EQ(expanded.status, 0) << expanded.err;
        EXPECT_EQ(expanded.out, ReadWhole(whole));
    }
    const SimRun fromLink = Simulate({}, ReadWhole(seeds + "/win-played-1.link"));
    EXPECT_EQ(fromLink.status, 0) << fromLink.err;
    EXPECT_EQ(fromLink.out, Simulate({}, ReadWhole(TAMBLO_PLAYED_RECORDING)).out);
}

// Version 2's words in a version 1 file are refused, and the other way round
// a count of no ticks means nothing to version 1.
TEST(CompactForm, EachVersionReadsOnlyItsOwnWords)
{
    const std::string one = "tamblo-compact 1\nseed 1\n0 c\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {one + "5 8 330\n", "line 4: unknown line '8'"},
        {one + "5 <\n", "line 4: unknown line '<'"},
        {one + "5 p\n", "line 4: 'p' takes 2 argument(s)"},
        {one + "r 0\n", "line 4: bad count of ticks '0'"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 8 32768\n", "line 4: bad number '32768'"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 99999999999999999999 1\n", "line 4: bad number '99999999999999999999'"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 < 1\n", "line 4: unknown line '<'"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 p 32767 -32768\n5 p 1 0\n", "line 5: a press off the window's coordinates"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 0 -32768\n5 p 0 -1\n", "line 5: a press off the window's coordinates"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 -32768 32767\n5 p 0 1\n", "line 5: a press off the window's coordinates"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 -32768 32767\n5 p -1 0\n", "line 5: a press off the window's coordinates"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 p 65536 0\n", "line 4: bad number '65536'"},
        {"tamblo-compact 2\nseed 1\n0 c\n5 p 1\n", "line 4: 'p' takes 2 argument(s)"},
    };
    for (const auto& [input, error] : cases) {
        const SimRun run = Expanded(input);
        EXPECT_EQ(run.status, 2) << input;
        EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
    }
}

TEST(CompactForm, ClockTicksShrinkToARun)
{
    const std::string whole = RandomGame(7, false).Play(60'000);
    const SimRun compact = Compacted(whole);
    ASSERT_EQ(compact.status, 0) << compact.err;
    // The compact form must take less than a twentieth of the whole: a recording of 100,000 bytes
    // has to shrink below 5,000. The game is made without late ticks, the case in which ticks fall
    // on their due times and can be folded together.
    EXPECT_LT(compact.out.size() * 20, whole.size());
}

TEST(CompactForm, ReplaysAsTheWholeRecordingDoes)
{
    const std::string whole = ReadWhole(TAMBLO_PLAYED_RECORDING);
    const SimRun compact = Compacted(whole);
    ASSERT_EQ(compact.status, 0);
    const SimRun fromWhole = Simulate({}, whole);
    // No argument tells the program which form it gets, so a plain replay has to recognise the
    // compact form from the input itself.
    const SimRun fromCompact = Simulate({}, compact.out);
    EXPECT_EQ(fromCompact.status, 0) << fromCompact.err;
    EXPECT_EQ(fromCompact.out, fromWhole.out);
}

// One line changed in the compact form of the played game.
struct BadCompact {
    std::string name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // takes the text by value and so edits its own copy.
    std::string (*edit)(std::string compact);
    std::string expected;  // in the one line of the error
};

// Changes the first match only, and returns the text as it came when there is none. The test below
// relies on noticing that case, since an edit that did nothing would prove nothing.
std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Changes the first character of the last word, which belongs to the end line. If that character
// already equals the replacement, '0' is used instead, so the text differs either way: with 'f', a
// word starting with 3 starts with f, and one starting with f starts with 0.
std::string LastLineChecked(std::string compact, char replacement)
{
    const auto at = compact.rfind(' ') + 1;
    compact[at] = compact[at] == replacement ? '0' : replacement;
    return compact;
}

TEST(CompactForm, BadInputIsRefusedInOneLine)
{
    const std::string compact = Compacted(ReadWhole(TAMBLO_PLAYED_RECORDING)).out;
    const std::vector<BadCompact> cases = {
        {"cut short", [](std::string c) { return c.substr(0, c.size() / 2); }, "line "},
        {"cut before its end", [](std::string c) { return c.substr(0, c.rfind('\n', c.size() - 2) + 1); },
         "without 'end'"},
        {"a newer version", [](std::string c) { return Replace(c, "tamblo-compact 2", "tamblo-compact 3"); },
         "line 1: unknown compact recording version"},
        {"a changed move", [](std::string c) { return Replace(c, "\n164 8 330\n", "\n164 300 330\n"); }, "replay diverged"},
        {"a changed tick", [](std::string c) { return Replace(c, "\n61 2\n", "\n61 4\n"); }, "replay diverged"},
        {"a changed key", [](std::string c) { return Replace(c, "\n86 k 18\n", "\n86 k 13\n"); }, "expected end check"},
        {"a changed seed", [](std::string c) { return Replace(c, "\nseed 1171617920\n", "\nseed 1171617921\n"); },
         "replay diverged"},
        {"a changed end", [](std::string c) { return LastLineChecked(c, 'f'); }, "expected end check"},
        {"a bad word", [](std::string c) { return Replace(c, "\n164 8 330\n", "\n164 q 330\n"); }, "unknown line"},
        {"a number too big", [](std::string c) { return Replace(c, "\n164 8 330\n", "\n164 8 32768\n"); }, "bad number"},
    };
    for (const BadCompact& bad : cases) {
        SCOPED_TRACE(bad.name);
        const std::string edited = bad.edit(compact);
        ASSERT_NE(edited, compact);
        for (const auto& args : {std::vector<std::string_view>{"--expand"}, std::vector<std::string_view>{}}) {
            const SimRun run = Simulate(args, edited);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_TRUE(run.err.starts_with("tamblo-sim: standard input: line ")) << run.err;
            EXPECT_NE(run.err.find(bad.expected), std::string::npos) << run.err;
        }
    }
}

// One edit that makes the played game go another way than its recording.
struct Divergence {
    std::string name;
    std::string_view from, to;  // the first `from` in the recording becomes `to`
    std::string error;          // the whole line on standard error
};

// A recording the game does not follow is refused, whether it is replayed
// or compacted: a compact form made of it would be another game, or none.
TEST(CompactForm, ARecordingThatGoesAnotherWayIsRefusedAsItsReplayIs)
{
    const std::string whole = ReadWhole(TAMBLO_PLAYED_RECORDING);
    const std::string prefix = "tamblo-sim: standard input: line ";
    const std::vector<Divergence> cases = {
        {"a changed state", "\n24503 Timer2Timer 9e25535b33033f57\n", "\n24503 Timer2Timer 0000000000000000\n",
         prefix + "2741: replay diverged: expected state 0000000000000000, got state 9e25535b33033f57\n"},
        {"an edited message", "\n24520 notice Congratulations. You win!\n", "\n24520 notice Congratulations. You won!\n",
         prefix + "2745: replay diverged: expected notice 'Congratulations. You won!', got notice "
                  "'Congratulations. You win!'\n"},
        {"a message the game does not open", "\n24505 Timer4Timer", "\n24503 notice Game Over\n24505 Timer4Timer",
         prefix + "2742: replay diverged: expected notice 'Game Over', got no message\n"},
        {"a changed end", " end board=265,362 ", " end board=255,362 ",
         prefix + "2776: replay diverged: expected board=255,362, got board=265,362\n"},
    };
    for (const Divergence& c : cases) {
        SCOPED_TRACE(c.name);
        const auto at = whole.find(c.from);
        ASSERT_NE(at, std::string::npos);
        const std::string edited = std::string(whole).replace(at, c.from.size(), c.to);
        for (const auto& args : {std::vector<std::string_view>{}, std::vector<std::string_view>{"--compact"}}) {
            const SimRun run = Simulate(args, edited);
            EXPECT_EQ(run.status, 2) << (args.empty() ? "replayed" : "compacted");
            EXPECT_EQ(run.err, c.error) << (args.empty() ? "replayed" : "compacted");
        }
    }
}

struct ConversionMistake {
    std::vector<std::string_view> arguments;
    std::string input;
    std::string error;  // the whole line on standard error
};

TEST(CompactForm, ConversionMistakesAreSaidInOneLine)
{
    const std::vector<ConversionMistake> cases = {
        {{"--compact"}, "wait 5\n",
         "tamblo-sim: standard input: line 1: not a Tamblo recording (the first line must be 'tamblo-recording 1')\n"},
        {{"--expand"}, "tamblo-recording 1\n",
         "tamblo-sim: standard input: line 1: not a compact Tamblo recording (the first line must be "
         "'tamblo-compact 2')\n"},
        {{"--expand"}, "", "tamblo-sim: standard input: line 1: not a compact Tamblo recording (the first line must be "
                           "'tamblo-compact 2')\n"},
        {{"--compact", "--expand"}, "", "tamblo-sim: '--compact' and '--expand' do not go together (try --help)\n"},
        {{"--seed", "3", "--expand"}, "",
         "tamblo-sim: '--seed' does not go with a recording, which carries its own seed (try --help)\n"},
        {{"--compact=1"}, "", "tamblo-sim: '--compact' takes no value (try --help)\n"},
    };
    for (const ConversionMistake& mistake : cases) {
        const SimRun run = Simulate(mistake.arguments, mistake.input);
        EXPECT_EQ(run.status, 2) << mistake.error;
        EXPECT_EQ(run.err, mistake.error);
        EXPECT_EQ(run.out, "");
    }
}

TEST(CompactForm, TheHelpNamesTheConversions)
{
    const SimRun run = Simulate({"--help"});
    EXPECT_NE(run.out.find("--compact"), std::string::npos);
    EXPECT_NE(run.out.find("--expand"), std::string::npos);
}

}  // namespace
}  // namespace tamblo::sim
