// SPDX-License-Identifier: MIT
// A recording is never replaced, cut or lost without the player being told:
// what --record and --replay refuse before the window opens, leaving every
// file as it was, and what the window tells when a write fails mid-game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "fake_host.h"
#include "core/form_core.h"
#include "desktop/program_start.h"
#include "bytes/recording_file.h"
#include "sim_run.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using testing::FakeReplayTimer;
using sim::TemporaryFolder;
using sim::Text;

class NotedConsole final : public ProgramConsole {
public:
    std::string printed, complaints, remarks;
    void Print(const ProgramText& text) override { printed += text.line; }
    void Complain(const ProgramText& text) override { complaints += text.line; }
    void Remark(std::string_view line) override { remarks += line; }
};

const std::string Kept = "tamblo-recording 1\nseed 1\n# a game the player keeps\n";

std::string Quote(const std::string& path)
{
    return "'" + path + "'";
}

struct RefusalCase {
    const char* name;
    // The arguments, given the folder's kept recording and the name to record to.
    std::function<std::vector<std::string>(const std::string& kept, const std::string& target)> arguments;
    const char* why;  // after "tamblo: cannot record to 'TARGET': "
    // Another name for the kept file, made before the program starts; none: the kept file's own.
    std::function<void(const std::string& kept, const std::string& target)> prepare = nullptr;
};

class RecordingRefused : public ::testing::TestWithParam<RefusalCase> {};

// Each is refused with one line and status 2, and the kept file is exactly
// as it was: nothing was written to it, nothing cut.
TEST_P(RecordingRefused, LeavesTheFileAsItWas)
{
    const RefusalCase& c = GetParam();
    const TemporaryFolder folder(std::string("recording-refused-") + c.name);
    const std::string kept = folder / "kept.recording";
    std::string target = kept;
    std::ofstream(kept, std::ios::binary) << Kept;
    if (c.prepare) {
        target = folder / "other name.recording";
        c.prepare(kept, target);
    }
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(c.arguments(kept, target)), 2);
    EXPECT_EQ(console.complaints, "tamblo: cannot record to " + Quote(target) + ": " + c.why + "\n");
    EXPECT_EQ(Text(kept), Kept);
}

void HardLink(const std::string& kept, const std::string& target)
{
    std::filesystem::create_hard_link(kept, target);
}

void SymbolicLink(const std::string& kept, const std::string& target)
{
    std::filesystem::create_symlink(kept, target);
}

using Args = std::vector<std::string>;
const std::string Golden = TAMBLO_PLAYED_RECORDING;

INSTANTIATE_TEST_SUITE_P(
    Recordings, RecordingRefused,
    ::testing::Values(
        RefusalCase{"existing", [](auto, auto target) { return Args{"--record", target}; },
                    "the file exists (--overwrite replaces it)"},
        RefusalCase{"existing_by_another_name", [](auto, auto target) { return Args{"--record", target, "--seed", "3"}; },
                    "the file exists (--overwrite replaces it)", SymbolicLink},
        // The replay is read first: recording over it would destroy it.
        RefusalCase{"the_replayed_file", [](auto kept, auto target) {
                        return Args{"--replay", kept, "--record", target}; },
                    "it is the file being replayed"},
        RefusalCase{"the_replayed_file_overwritten", [](auto kept, auto target) {
                        return Args{"--replay", kept, "--record", target, "--overwrite"}; },
                    "it is the file being replayed"},
        RefusalCase{"the_replayed_file_by_a_hard_link", [](auto kept, auto target) {
                        return Args{"--replay", kept, "--record", target, "--overwrite"}; },
                    "it is the file being replayed", HardLink},
        RefusalCase{"the_replayed_file_by_a_symbolic_link", [](auto kept, auto target) {
                        return Args{"--overwrite", "--record", target, "--replay", kept}; },
                    "it is the file being replayed", SymbolicLink}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The kept recording is a whole one here, so that it can be replayed.
void KeepGolden(const std::string& kept)
{
    std::filesystem::copy_file(Golden, kept, std::filesystem::copy_options::overwrite_existing);
}

// A window recording `path` as a player plays it, from Open to its end.
struct RecordingWindow {
    NotedConsole console;
    ProgramStart start{console};
    FakeHost host;
    FakeReplayTimer timer;
    std::optional<FormCore> form;

    std::optional<int> Open(const Args& arguments) { return start.Open(arguments); }
    void Show()
    {
        form.emplace(host, start.Tap());
        form->Start();
        start.Started(*form, timer, [] {});
    }
    void Tick(int times)
    {
        for (int i = 0; i < times; ++i)
            form->TimerFired(2);
    }
    ~RecordingWindow()
    {
        if (form)
            start.Finish(*form);
    }
};

// --overwrite replaces an existing file whole: nothing of the old game is
// left after the new one's end.
TEST(RecordingKept, OverwriteReplacesTheFileWhole)
{
    const TemporaryFolder folder("recording-overwritten");
    const std::string path = folder / "game.recording";
    KeepGolden(path);
    {
        RecordingWindow window;
        ASSERT_EQ(window.Open({"--record", path, "--overwrite", "--seed", "5"}), std::nullopt);
        window.Show();
    }
    const std::string text = Text(path);
    EXPECT_EQ(text.rfind("tamblo-recording 1\nseed 5\n", 0), 0u) << text;
    EXPECT_EQ(text.find(" end "), text.rfind(" end ")) << text;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_LT(text.size(), Text(Golden).size());
}

// A second program recording to the file the first records to is refused
// while the first records, even with --overwrite, and the first's recording
// goes on whole; once it is over the file may be recorded again.
TEST(RecordingKept, ASecondRecorderIsRefusedWhileTheFirstRecords)
{
    const TemporaryFolder folder("recording-locked");
    const std::string path = folder / "game.recording";
    {
        RecordingWindow first;
        ASSERT_EQ(first.Open({"--record", path, "--seed", "5"}), std::nullopt);
        first.Show();
        for (const Args& arguments : {Args{"--record", path, "--overwrite"}, Args{"--record", path}}) {
            NotedConsole console;
            ProgramStart second(console);
            EXPECT_EQ(second.Open(arguments), 2);
            const std::string why = arguments.size() == 3 ? "another program is recording to it"
                                                          : "the file exists (--overwrite replaces it)";
            EXPECT_EQ(console.complaints, "tamblo: cannot record to " + Quote(path) + ": " + why + "\n");
        }
        first.Tick(3);
    }
    const std::string text = Text(path);
    EXPECT_EQ(text.rfind("tamblo-recording 1\nseed 5\n", 0), 0u) << text;
    EXPECT_EQ(text.find(" end "), text.rfind(" end ")) << text;
    RecordingWindow again;
    EXPECT_EQ(again.Open({"--record", path, "--overwrite"}), std::nullopt) << again.console.complaints;
}

// The file size the process may write up to, for a while: past it a write
// fails as on a full disk ("File too large"), in the middle of the game.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
};

std::uintmax_t SizeOf(const std::string& path)
{
    return std::filesystem::file_size(path);
}

// A write that fails is told in the window once, in an error box naming the
// file and the system's reason; the game goes on, unrecorded. It may fail
// before the window exists (at the game's first event): it is told as soon
// as the window is there.
TEST(RecordingKept, AWriteThatFailsIsToldInTheWindowOnce)
{
    for (const bool beforeTheWindow : {false, true}) {
        SCOPED_TRACE(beforeTheWindow ? "failing before the window" : "failing mid-game");
        const TemporaryFolder folder("recording-write-fails");
        const std::string path = folder / "game.recording";
        RecordingWindow window;
        ASSERT_EQ(window.Open({"--record", path, "--seed", "5"}), std::nullopt);
        std::optional<FileSizeLimit> limit;
        if (beforeTheWindow)
            limit.emplace(SizeOf(path));
        window.Show();
        const std::string told = "writing " + Quote(path) + " failed: File too large; the game goes on unrecorded";
        EXPECT_EQ(window.host.errors, beforeTheWindow ? std::vector<std::string>{told} : std::vector<std::string>{});
        if (!limit)
            limit.emplace(SizeOf(path) + 10);
        window.Tick(5);
        EXPECT_EQ(window.host.errors, std::vector<std::string>{told});
        const Playfield before = window.form->Field();
        window.Tick(20);
        EXPECT_EQ(window.host.errors.size(), 1u);
        EXPECT_NE(window.form->Field().Image1.Left, before.Image1.Left);  // the skull goes on
    }
}

// A pipe nobody writes to is said at once, where opening it used to wait
// for a writer for ever with no window and no word.
TEST(ReplayRefused, APipeThatNobodyWritesToIsSaidAtOnce)
{
    const TemporaryFolder folder("replay-unwritten-pipe");
    const std::string pipe = folder / "game.recording";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(Args{"--replay", pipe}), 2);
    EXPECT_EQ(console.complaints, "tamblo: nothing to replay in " + Quote(pipe) + ": it is a pipe, and nobody wrote to it\n");
}

// A pipe with a writer (`tamblo --replay /dev/stdin < game.recording`, or a
// program writing to a FIFO) still replays, however slowly it writes.
TEST(ReplayRefused, APipeWithAWriterReplays)
{
    const TemporaryFolder folder("replay-written-pipe");
    const std::string pipe = folder / "game.recording";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A writer there before the reader comes, whose pipe holds less than the
    // recording: its last write returns only once the reader has read most
    // of it, so that closing it then loses nothing.
    const int writer = open(pipe.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    ASSERT_GT(fcntl(writer, F_SETPIPE_SZ, 4096), 0);
    const std::string bytes = Text(Golden);
    ASSERT_GT(bytes.size(), std::size_t{2 * 4096});
    std::thread writing([&] {
        for (std::size_t at = 0; at < bytes.size();) {
            const ssize_t wrote = write(writer, bytes.data() + at, std::min<std::size_t>(1000, bytes.size() - at));
            if (wrote <= 0)
                break;
            at += static_cast<std::size_t>(wrote);
        }
        close(writer);
    });
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(Args{"--replay", pipe}), std::nullopt) << console.complaints;
    writing.join();
    EXPECT_NE(start.Tap(), nullptr);
}

// A file that cannot begin a recording is refused at its first line, before
// the rest is read: a file larger than any recording may be (which took the
// whole limit to find out) is refused as not being one.
TEST(ReplayRefused, AFileThatIsNoRecordingIsRefusedAtItsFirstLine)
{
    const TemporaryFolder folder("replay-no-recording");
    const std::string zeros = folder / "zeros.bin";
    const std::string text = folder / "hello.txt";
    const std::uintmax_t large = (std::uintmax_t{256} << 20) + 1;
    std::ofstream(zeros).close();
    std::filesystem::resize_file(zeros, large);  // sparse: no disk needed
    std::ofstream(text) << "hello\n";
    std::filesystem::resize_file(text, large);
    for (const std::string& path : {std::string("/dev/zero"), zeros, text}) {
        SCOPED_TRACE(path);
        NotedConsole console;
        ProgramStart start(console);
        EXPECT_EQ(start.Open(Args{"--replay", path}), 2);
        EXPECT_EQ(console.complaints, "tamblo: " + Quote(path)
                                          + ": line 1: not a Tamblo recording (the first line must be 'tamblo-recording 1')\n");
    }
}

struct DeviceName {
    const char* path;
    bool device;
};

// What Windows would take for a device, which swallows whatever is written.
TEST(RecordingFile, KnowsWindowsDeviceNames)
{
    const DeviceName names[] = {
        {"nul", true}, {"NUL.recording", true}, {"aux.recording", true}, {"Con", true}, {"prn.txt", true},
        {"com1.recording", true}, {"COM9", true}, {"lpt1", true}, {"LpT9.tar.gz", true},
        {"C:\\games\\nul.recording", true}, {"games/aux.recording", true}, {"nul .recording", true},
        {"com0", false}, {"com10", false}, {"lpt", false}, {"null.recording", false}, {"console", false},
        {"my nul.recording", false}, {"nul\\game.recording", false}, {"auxiliary.recording", false},
        {"game.nul", false}, {"", false},
    };
    for (const DeviceName& name : names)
        EXPECT_EQ(recording::IsWindowsDeviceName(name.path), name.device) << name.path;
}

}  // namespace
}  // namespace tamblo::window
