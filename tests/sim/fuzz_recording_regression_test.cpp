// SPDX-License-Identifier: MIT
// Recorded games for the recording fuzzer's harness: the golden recordings,
// which it must replay exactly as tamblo-sim does, and hostile ones, each
// refused with one line. Whatever fuzzing finds gets a row here once fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "recording_run.h"

namespace tamblo::fuzz {
namespace {

std::string Read(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::size_t CountLines(const std::string& text)
{
    // Counts newlines, so a last line without one is not counted. The cast turns the signed result
    // of std::count into the type of outputLines.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(RecordingFuzzHarness, ReplaysEveryGoldenRecordingToItsEnd)
{
    int recordings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN_DIR)) {
        if (entry.path().extension() != ".recording")
            continue;
        // Counted so that the check after the loop fails when the directory holds no recording;
        // the loop body would then never run and the test would pass having checked nothing.
        ++recordings;
        auto expected = entry.path();
        expected.replace_extension(".expected");
        const RecordingRun run = RunFuzzRecording(Read(entry.path()));
        EXPECT_EQ(run.end, RecordingRun::End::Finished) << entry.path() << ": " << run.error;
        EXPECT_EQ(run.fault, "") << entry.path();
        // Only the number of lines is compared here, not their text.
        EXPECT_EQ(run.outputLines, CountLines(Read(expected))) << entry.path();
    }
    EXPECT_GE(recordings, 1);
}

struct HostileRecording {
    const char* what;
    std::string recording;
};

TEST(RecordingFuzzHarness, HostileRecordingsAreRefusedWithOneLine)
{
    using namespace std::string_literals;
    const std::string golden = Read(std::filesystem::path(GOLDEN_DIR) / "win-played.recording");
    // The row with NUL bytes needs the s suffix: built from a plain literal, the string would end
    // at the first NUL. The notice row cuts the golden game just after a newline, so that the
    // spoilt line starts as a line of its own.
    const HostileRecording recordings[] = {
        {"nothing at all", ""},
        {"a header alone", "tamblo-recording 1\n"},
        {"an unknown version", "tamblo-recording 99\nseed 1\n"},
        {"the golden game cut in half", golden.substr(0, golden.size() / 2)},
        {"the golden game with a line too long", golden.substr(0, 200) + std::string(5000, '7') + "\n"},
        {"control bytes in the header", "tamblo-recording\x1b[2J 1\n"},
        {"NUL bytes in a line", "tamblo-recording 1\nseed\0 1\n"s},
        {"a message with control bytes", golden.substr(0, golden.find('\n', 40) + 1) + "9 notice \x07\x1b]0;x\x07\n"},
        {"times beyond 64 bits", "tamblo-recording 1\nseed 1\n99999999999999999999999 FormCreate 0\n"},
    };
    for (const HostileRecording& hostile : recordings) {
        const RecordingRun run = RunFuzzRecording(hostile.recording);
        EXPECT_EQ(run.end, RecordingRun::End::Refused) << hostile.what;
        // A search by rfind from position 0 can match only at the very start, so the message has
        // to begin with the line it is about.
        EXPECT_EQ(run.error.rfind("line ", 0), 0u) << hostile.what << ": " << run.error;
        // Being refused is the right end for these inputs, while a fault is reported apart from it
        // and must stay empty.
        EXPECT_EQ(run.fault, "") << hostile.what;
    }
}

}  // namespace
}  // namespace tamblo::fuzz
