// SPDX-License-Identifier: MIT
// Inputs for the script fuzzer's harness: the golden games, which it must
// play exactly as tamblo-sim does, and hostile scripts that reach each of
// its limits. Whatever fuzzing finds gets a row here once it is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "compact_run.h"
#include "recording_run.h"
#include "script_run.h"

namespace tamblo::fuzz {

// So that a failure names how a run ended.
void PrintTo(ScriptRun::End end, std::ostream* out)
{
    // The enumerator's number is the index, so these names must stand in the order ScriptRun::End
    // declares its values; a value added there needs its name added here at the same place.
    static constexpr const char* Names[] = {"Script", "LineTooLong", "TimeUp", "OutputFull"};
    *out << Names[static_cast<int>(end)];
}

namespace {

using End = ScriptRun::End;

// Returns a file's bytes unaltered. A file that cannot be opened gives an empty string rather than
// an error, so it shows up only in the checks made on the result.
std::string Read(const std::filesystem::path& path)
{
    // Binary mode keeps line endings and control bytes as they are on disk, on platforms whose
    // text mode would translate them.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts newline characters, so text after the last newline is not counted: "a\nb" gives 1.
std::size_t CountLines(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The harness is worth its name only if it runs scripts as tamblo-sim does.
TEST(ScriptFuzzHarness, PlaysEveryGoldenGameToItsEnd)
{
    int games = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN_DIR)) {
        if (entry.path().extension() != ".script")
            continue;
        ++games;
        // A copy, since replace_extension changes the path in place and the entry's own path is
        // still needed for reading and for messages.
        auto expected = entry.path();
        expected.replace_extension(".expected");
        const ScriptRun run = RunFuzzScript(Read(entry.path()));
        EXPECT_EQ(run.end, End::Script) << entry.path();
        EXPECT_EQ(run.badLines, 0u) << entry.path();
        EXPECT_EQ(run.fault, "") << entry.path();
        // The run reports a count of lines, so it is held against the number of newlines in the
        // .expected file beside the script.
        EXPECT_EQ(run.outputLines, CountLines(Read(expected))) << entry.path();
    }
    // A directory with no scripts would skip the loop and pass every check in it; this floor makes
    // that fail.
    EXPECT_GE(games, 6);
}

struct HostileScript {
    const char* what;
    std::string script;
    End end;
    // The exact number of lines to be counted as bad. Such lines do not end a run: rows with 2 or
    // 3 of them still expect End::Script.
    std::size_t badLines;
};

TEST(ScriptFuzzHarness, HostileScriptsStopWithinTheLimits)
{
    using namespace std::string_literals;
    // The two long rows sit on either side of the line limit: 4097 bytes ends the run, while '#'
    // and 4095 more make 4096 and pass, the newline not counted. An overlong line stops the script
    // and is not counted as bad. The row with NULs needs its s suffix, because a string built from
    // a plain literal would end at the first NUL, after "k".
    const HostileScript scripts[] = {
        {"one endless wait", "wait 2147483647\n", End::TimeUp, 0},
        {"waits past the limit", "wait 50000\nkey 13\nwait 50000\npress\n", End::TimeUp, 0},
        {"messages held open while flames land",
         "notice 2147483647\nmove 40 0\nwait 2147483647\n", End::TimeUp, 0},
        {"a line one byte too long", "key 13\n" + std::string(4097, 'x') + "\nwait 10\n", End::LineTooLong, 0},
        {"a line of exactly 4096 bytes", "#" + std::string(4095, 'x') + "\nkey 13\n", End::Script, 0},
        {"control bytes and NULs", "k\0ey 13\n\x1b[2Jwait 5\nwait\t\x01\nkey 13\r\n"s, End::Script, 3},
        {"high bytes", "\xff\xfe wait 5\nmove \xc3\xa9 1\n", End::Script, 2},
        {"extremes of every argument", "move -32768 32767\nkey 65535\nkey 0\nmove 32767 -32768\npress\n",
         End::Script, 0},
        {"numbers beyond 64 bits", "wait 99999999999999999999999999\nkey -0\nmove -9223372036854775808 0\n",
         End::Script, 2},
        {"no newline at the end", "key 13\nwait 100", End::Script, 0},
    };
    for (const HostileScript& hostile : scripts) {
        const ScriptRun run = RunFuzzScript(hostile.script);
        EXPECT_EQ(run.end, hostile.end) << hostile.what;
        EXPECT_EQ(run.badLines, hostile.badLines) << hostile.what;
        // Running into a limit is an expected end, so the fault must stay empty for those rows as
        // well.
        EXPECT_EQ(run.fault, "") << hostile.what;
        EXPECT_LE(run.outputLines, MaxScriptOutputLines) << hostile.what;
    }
}

// The recording harness replays a real game as tamblo-sim does, and every
// spoilt form of it ends with a sane error.
TEST(RecordingFuzzHarness, ReplaysTheGoldenRecordingsAndRefusesTheirSpoiltForms)
{
    int games = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN_DIR)) {
        if (entry.path().extension() != ".recording")
            continue;
        ++games;
        auto expected = entry.path();
        expected.replace_extension(".expected");
        const std::string recording = Read(entry.path());
        const RecordingRun run = RunFuzzRecording(recording);
        EXPECT_EQ(run.end, RecordingRun::End::Replayed) << entry.path();
        EXPECT_EQ(run.fault, "") << entry.path();
        EXPECT_EQ(run.outputLines, CountLines(Read(expected))) << entry.path();

        // Each form is made from a fresh copy. The second searches back from before the final
        // newline, so it drops just the last line: "a\nb\n" becomes "a\n". The escape sequence is
        // as long as the text it replaces, 10 bytes, and 13 is the length of " Timer2Timer " with
        // its spaces, so the 16 characters after it are overwritten. The edits need a recording
        // that holds both names and ends in a newline.
        const std::string spoilt[] = {
            recording.substr(0, recording.size() / 2),                  // cut mid-line
            recording.substr(0, recording.rfind('\n', recording.size() - 2) + 1),  // no end
            std::string(recording).replace(recording.find("FormCreate"), 10, "FormCr\x1b[2J"),
            std::string(recording).insert(recording.find('\n', 100) + 1, std::string(5000, '\xff') + "\n"),
            std::string(recording).replace(recording.find(" Timer2Timer ") + 13, 16, "ffffffffffffffff"),
            "tamblo-recording 1\nseed 1\n" + std::string(3000, '\n'),
        };
        for (const std::string& input : spoilt) {
            const RecordingRun bad = RunFuzzRecording(input);
            // Input is cut to 60 bytes in messages, as a whole recording would bury the failure.
            EXPECT_EQ(bad.end, RecordingRun::End::Refused) << input.substr(0, 60);
            EXPECT_EQ(bad.fault, "") << input.substr(0, 60);
        }
    }
    EXPECT_GE(games, 1);
}

// The compact seeds expand, and what they expand to comes back the same.
TEST(CompactFuzzHarness, ExpandsEverySeed)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_SEED_DIR)) {
        if (entry.path().extension() != ".compact")
            continue;
        ++seeds;
        const CompactRun run = RunFuzzCompact(Read(entry.path()));
        EXPECT_EQ(run.end, CompactRun::End::Expanded) << entry.path();
        EXPECT_EQ(run.fault, "") << entry.path();
        // Reaching Expanded with nothing written would otherwise pass.
        EXPECT_GT(run.expandedBytes, 0u) << entry.path();
    }
    EXPECT_GE(seeds, 2);
}

struct HostileCompact {
    const char* what;
    std::string compact;
    CompactRun::End end;
};

TEST(CompactFuzzHarness, HostileCompactInputStopsWithinTheLimits)
{
    const std::string start = "tamblo-compact 1\nseed 1\n0 c\n";
    const std::string now = "tamblo-compact 2\nseed 1\n0 c\n";
    // Rows built on start or now share a valid opening, so what is tested is the text appended to
    // it. Two rows are well formed but stand for too much output and expect OutputFull; the others
    // must be Refused.
    const HostileCompact inputs[] = {
        {"the longest run of ticks", start + "r 9007199254740991\n", CompactRun::End::OutputFull},
        {"a dismiss with no message open", start + "0 x\n", CompactRun::End::Refused},
        {"a time past the last millisecond", start + "9007199254740991 m 1 1\n1 m 1 1\n", CompactRun::End::Refused},
        {"a message's time with no message", start + "5 n\n", CompactRun::End::Refused},
        {"a tick of a timer that is off", start + "20 1\n", CompactRun::End::Refused},
        {"a line after the end", start + "0 e 0000000000000000\n0 x\n", CompactRun::End::Refused},
        {"nothing but the header", "tamblo-compact 1\n", CompactRun::End::Refused},
        {"the longest time an input stands for", now + "9007199254740991 1 1\n", CompactRun::End::OutputFull},
        {"a press where the pointer was, first", now + "0 p\n0 e 0000000000000000\n", CompactRun::End::Refused},
        {"a count of no ticks before the end", now + "r 0\n0 e 0000000000000000\n", CompactRun::End::Refused},
    };
    for (const HostileCompact& hostile : inputs) {
        const CompactRun run = RunFuzzCompact(hostile.compact);
        EXPECT_EQ(run.end, hostile.end) << hostile.what;
        EXPECT_EQ(run.fault, "") << hostile.what;
        // Checked for refused inputs too, since the bound applies however the run ends.
        EXPECT_LE(run.expandedBytes, MaxExpandedBytes) << hostile.what;
    }
}

}  // namespace
}  // namespace tamblo::fuzz
