// SPDX-License-Identifier: MIT
// What both desktop programs do around their window: the command line and
// the recording session before the window, the replay with --exit-state once
// it exists, and the recording's end line however the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "fake_host.h"
#include "core/form_core.h"
#include "bytes/memory_source.h"
#include "desktop/program_start.h"
#include "format/recording_reader.h"
#include "sim_run.h"
#include "desktop/state_file.h"
#include "core/virtual_keys.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using testing::FakeReplayTimer;
using sim::StateWords;
using sim::TemporaryFolder;
using sim::Text;

class NotedConsole final : public ProgramConsole {
public:
    std::string printed, complaints, remarks, boxed;
    void Print(const ProgramText& text) override { printed += text.line; boxed += text.box; }
    void Complain(const ProgramText& text) override { complaints += text.line; boxed += text.box; }
    void Remark(std::string_view line) override { remarks += line; }
};

struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<int> stop;  // the exit status, or nothing: play
    const char* printed;      // how it starts
    const char* complaint;    // how it starts
};

class ProgramStartOpening : public ::testing::TestWithParam<Case> {};

TEST_P(ProgramStartOpening, StopsOrPlays)
{
    const Case& c = GetParam();
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(c.arguments), c.stop);
    EXPECT_EQ(console.printed.rfind(c.printed, 0), 0u) << console.printed;
    EXPECT_EQ(console.complaints.rfind(c.complaint, 0), 0u) << console.complaints;
    if (!*c.printed) {
        EXPECT_EQ(console.printed, "");
    }
    if (!*c.complaint) {
        EXPECT_EQ(console.complaints, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramStartOpening,
    ::testing::Values(
        Case{"nothing", {}, std::nullopt, "", ""},
        Case{"help", {"--help"}, 0, "Usage: tamblo [options]\n", ""},
        Case{"a_mistake", {"--frobnicate"}, 2, "", "tamblo: unknown option '--frobnicate' (try --help)\n"},
        Case{"a_replay_that_is_not_there", {"--replay", "/nonexistent/no such.recording"}, 2, "",
             "tamblo: cannot open '/nonexistent/"},
        Case{"a_file_alone_that_is_not_there", {"/nonexistent/alone.recording"}, 2, "",
             "tamblo: cannot open '/nonexistent/alone.recording'"},
        Case{"a_recording_that_cannot_be_written", {"--record", "/nonexistent/x.recording"}, 2, "",
             "tamblo: cannot "}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A file that does not read as a recording is refused before the window,
// naming the file whole, then the line.
TEST(ProgramStart, RefusesABadRecordingNamingTheFileAndTheLine)
{
    const TemporaryFolder folder("program-start-bad-recording");
    const std::string path = folder / "not a recording.txt";
    std::ofstream(path) << "hello\n";
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(std::vector<std::string>{"--replay", path}), 2);
    EXPECT_EQ(console.complaints, "tamblo: '" + path
                                      + "': line 1: not a Tamblo recording (the first line must be 'tamblo-recording 1')\n");
}

// A replay past what the program reads is refused before the window, with
// the limit in the player's units. The file holds a recording's first line
// and then nothing (a sparse file): the limit is read, not its lines.
TEST(ProgramStart, RefusesAReplayLargerThanItReadsNamingTheLimit)
{
    const TemporaryFolder folder("program-start-too-large");
    const std::string path = folder / "huge.recording";
    std::ofstream(path) << "tamblo-recording 1\n";
    std::filesystem::resize_file(path, (std::uintmax_t{256} << 20) + 1);
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(std::vector<std::string>{"--replay", path}), 2);
    EXPECT_EQ(console.complaints, "tamblo: more than 256 MiB of recording in '" + path + "'\n");
}

// A recording that cannot be written says why, in the system's words.
TEST(ProgramStart, ARecordingThatCannotBeWrittenSaysWhy)
{
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(std::vector<std::string>{"--record", "/dev/full"}), 2);
    EXPECT_EQ(console.complaints, "tamblo: cannot write '/dev/full': No space left on device\n");
}

// Where no terminal shows them, the same words in a box: no program name in
// front, a file named first on a line of its own, a name as the player typed
// it, a sentence, and how to see the options instead of "(try --help)".
// Bytes that are no letters stay escaped, so that a hostile name cannot
// reach the box raw.
TEST(ProgramText, ABoxSaysTheLineInWordsWithTheNamesAsTyped)
{
    const std::pair<const char*, const char*> rows[] = {
        {"tamblo: cannot open 'R:\\\\game.recording': No such file or directory\n",
         "Cannot open 'R:\\game.recording': No such file or directory."},
        {"tamblo: 'C:\\\\Spiele\\\\fehlt-\\xc3\\xa4-\\xe6\\x97\\xa5.recording': line 1: not a Tamblo recording\n",
         "C:\\Spiele\\fehlt-\xc3\xa4-\xe6\x97\xa5.recording\n\nLine 1: not a Tamblo recording."},
        {"tamblo: unknown option '--frobnicate' (try --help)\n",
         "Unknown option '--frobnicate'.\n\nStart tamblo with /? to see its options."},
        {"tamblo: cannot open 'bell\\x07\\xc3-\\xff': Invalid argument\n",
         "Cannot open 'bell\\x07\\xc3-\\xff': Invalid argument."},
        {"tamblo: cannot open 'a\\\\x41': denied\n", "Cannot open 'a\\x41': denied."},
        {"tamblo: '--seed' does not go with '--replay': the recording carries its own seed (try --help)\n",
         "'--seed' does not go with '--replay': the recording carries its own seed.\n\nStart tamblo with /? to see its "
         "options."},
    };
    for (const auto& [line, box] : rows) {
        const ProgramText said = Said(line);
        EXPECT_EQ(said.line, line);
        EXPECT_EQ(said.box, box);
    }
}

// The program's own refusals reach the console in both forms.
TEST(ProgramStart, SaysEachRefusalInBothForms)
{
    NotedConsole console;
    ProgramStart start(console);
    EXPECT_EQ(start.Open(std::vector<std::string>{"--replay", "/nonexistent/f\xc3\xa4hrt.recording"}), 2);
    EXPECT_EQ(console.complaints, "tamblo: cannot open '/nonexistent/f\\xc3\\xa4hrt.recording': No such file or directory\n");
    EXPECT_EQ(console.boxed, "Cannot open '/nonexistent/f\xc3\xa4hrt.recording': No such file or directory.");
}

TEST(ProgramStart, LetsThePlatformsOwnOptionsThrough)
{
    NotedConsole console;
    ProgramStart start(console);
    const PlatformOption platform[] = {{"platform", true}};
    EXPECT_EQ(start.Open(std::vector<std::string>{"-platform", "offscreen", "--seed", "3"}, platform), std::nullopt);
    EXPECT_EQ(console.complaints, "");
}

// The window's side: the platform's loop calls the replay back when due,
// boxes open or not.
void RunReplay(ProgramStart& start, FakeReplayTimer& timer)
{
    while (timer.due >= 0) {
        timer.now = timer.due;
        timer.due = -1;
        start.PlayNext();
    }
}

// The golden recording replayed in the window to its end, with
// --exit-state `state`.
struct ExitStateRun {
    NotedConsole console;
    ProgramStart start{console};
    int leaves = 0;

    explicit ExitStateRun(const std::string& state, const std::string& replay = TAMBLO_PLAYED_RECORDING)
    {
        EXPECT_EQ(start.Open(std::vector<std::string>{"--replay", replay, "--exit-state", state}), std::nullopt);
        FakeHost host;
        FakeReplayTimer timer;
        FormCore form(host, start.Tap());
        start.Started(form, timer, [this] { ++leaves; });
        RunReplay(start, timer);
    }
};

TEST(ProgramStart, WritesThePlayfieldAsTheReplayGoesLiveThenLeaves)
{
    const TemporaryFolder folder("program-start-exit-state");
    const std::string state = folder / "end.state";
    const ExitStateRun run(state);
    EXPECT_EQ(run.leaves, 1);
    EXPECT_EQ(Text(state), StateWords(sim::ReplayedEnd(Text(TAMBLO_PLAYED_RECORDING))) + "\n");
    EXPECT_EQ(run.console.complaints, "");
    EXPECT_EQ(run.start.ExitStatus(0), 0);
}

TEST(ProgramStart, APlayfieldThatCannotBeWrittenEndsTheProgramWithStatusOne)
{
    const TemporaryFolder folder("program-start-exit-state-refused");
    const ExitStateRun run(folder.Path().string());  // a folder, not a file
    EXPECT_EQ(run.leaves, 1);
    EXPECT_EQ(run.console.complaints.rfind("tamblo: cannot ", 0), 0u) << run.console.complaints;
    EXPECT_EQ(run.start.ExitStatus(0), 1);
}

// --exit-state writes the playfield whole whatever its numbers, the widest
// of each included: the room for the line holds any playfield's state.
TEST(ProgramStart, WritesTheWidestPlayfieldWhole)
{
    Playfield pf;
    for (Sprite* sprite : {&pf.Board, &pf.Ball, &pf.Image1, &pf.Image2}) {
        sprite->Left = INT32_MIN;
        sprite->Top = INT32_MIN;
    }
    pf.Image2.Visible = true;
    pf.Panel2.Width = INT32_MIN;
    pf.BallAngle = INT64_MIN;
    pf.BallTicks = INT64_MIN;
    pf.BallOriginX = INT32_MIN;
    pf.BallOriginY = INT32_MIN;
    pf.TargetHeading = UINT8_MAX;
    const std::string m = "-2147483648";
    const std::string pair = m + "," + m;
    const std::string expected = "board=" + pair + " ball=" + pair + " target=" + pair + " flame=" + pair
                                 + ",1 bar=" + m + " angle=-9223372036854775808 ticks=-9223372036854775808 origin="
                                 + pair + " heading=255 timers=01101\n";
    const TemporaryFolder folder("program-start-widest-state");
    const std::string state = folder / "widest.state";
    EXPECT_EQ(WriteStateLine(state, pf), std::nullopt);
    EXPECT_EQ(Text(state), expected);
    EXPECT_LE(expected.size(), recording::MaxStateWordsLength + 1);
}

// The link to the played game, as the page makes it.
std::string PlayedLink()
{
    const sim::SimRun link = sim::Simulate({"--link", TAMBLO_PLAYED_RECORDING});
    EXPECT_EQ(link.status, 0) << link.err;
    return "https://example.org/tamblo/" + link.out.substr(0, link.out.find('\n'));
}

// A link given as the argument, or saved in a file, replays as its game.
TEST(ProgramStart, ReplaysTheGameOfALink)
{
    const TemporaryFolder folder("program-start-link");
    const std::string saved = folder / "link.txt";
    std::ofstream(saved) << "\n" << PlayedLink() << "\r\n";
    for (const std::string& replay : {PlayedLink(), saved}) {
        SCOPED_TRACE(replay);
        const std::string state = folder / "end.state";
        const ExitStateRun run(state, replay);
        EXPECT_EQ(run.leaves, 1);
        EXPECT_EQ(Text(state), StateWords(sim::ReplayedEnd(Text(TAMBLO_PLAYED_RECORDING))) + "\n");
        EXPECT_EQ(run.console.complaints, "");
        EXPECT_EQ(run.console.remarks, "");
    }
}

// A recording, its compact form and a link, each saved as editors and
// shells save text (a file, a byte-order mark, UTF-16), replay as the game.
TEST(ProgramStart, ReplaysTextAsEditorsAndShellsSaveIt)
{
    const TemporaryFolder folder("program-start-saved-text");
    const std::string whole = Text(TAMBLO_PLAYED_RECORDING);
    const std::string compact = sim::Simulate({"--compact", TAMBLO_PLAYED_RECORDING}).out;
    const std::string link = PlayedLink() + "\r\n";
    const std::string end = StateWords(sim::ReplayedEnd(whole)) + "\n";
    for (const sim::SavedText& saved : sim::SavedTexts) {
        for (const std::string* text : {&whole, &compact, &link}) {
            SCOPED_TRACE(std::string(saved.how) + ": " + text->substr(0, 20));
            const std::string path = folder / "saved.txt";
            std::ofstream(path, std::ios::binary) << saved.save(*text);
            const std::string state = folder / "end.state";
            const ExitStateRun run(state, path);
            EXPECT_EQ(run.console.complaints, "");
            EXPECT_EQ(run.leaves, 1);
            EXPECT_EQ(Text(state), end);
        }
    }
}

struct BadLinkCase {
    const char* name;
    std::string link;
    const char* remark;  // how it starts
};

// A bad link is said in one line, and the game is played live: a game
// someone shared is not the player's mistake.
TEST(ProgramStart, PlaysLiveAfterABadLink)
{
    const std::string good = PlayedLink();
    const std::vector<BadLinkCase> cases = {
        {"cut short", good.substr(0, good.size() / 2), "tamblo: the link is damaged or cut short"},
        {"no game", "https://example.org/tamblo/#replay=", "tamblo: the link is damaged or cut short"},
        {"a newer game", "#replay=K0nMTcrJ103Ozy1ITC5RMOYCAA",  // "tamblo-compact 3\n", deflated
         "tamblo: in the link: line 1: unknown compact recording version '3'"},
    };
    const TemporaryFolder folder("program-start-bad-link");
    for (const BadLinkCase& c : cases) {
        const std::string saved = folder / "link.txt";
        std::ofstream(saved) << c.link << "\n";
        for (const std::string& replay : {c.link, saved}) {
            SCOPED_TRACE(std::string(c.name) + ": " + replay);
            NotedConsole console;
            ProgramStart start(console);
            EXPECT_EQ(start.Open(std::vector<std::string>{"--replay", replay}), std::nullopt);
            EXPECT_EQ(console.complaints, "");
            EXPECT_EQ(start.Tap(), nullptr);  // no replay: the player plays
            EXPECT_TRUE(console.remarks.starts_with(replay == saved ? "tamblo: '" : c.remark)) << console.remarks;
            EXPECT_NE(console.remarks.find(std::string(c.remark).substr(8)), std::string::npos) << console.remarks;
            EXPECT_TRUE(console.remarks.ends_with("; the game starts live instead\n")) << console.remarks;
            EXPECT_EQ(std::count(console.remarks.begin(), console.remarks.end(), '\n'), 1);
        }
    }
}

// A window whose game is recorded, with seed 5, into a folder of its own.
class RecordedWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(start.Open(std::vector<std::string>{"--record", recording, "--seed", "5"}), std::nullopt);
        form.emplace(host, start.Tap());
        form->Start();
        start.Started(*form, timer, [] {});
    }

    const TemporaryFolder folder{"program-start-recorded"};
    const std::string recording = folder / "game.recording";
    NotedConsole console;
    ProgramStart start{console};
    FakeHost host;
    FakeReplayTimer timer;
    std::optional<FormCore> form;
};

// The session may end under the window (Windows' log-off) and the message
// loop return after it: one end line all the same.
TEST_F(RecordedWindow, EndsTheRecordingOnce)
{
    start.Finish(*form);
    start.Finish(*form);
    const std::string text = Text(recording);
    std::size_t ends = 0;
    for (std::size_t at = text.find(" end "); at != std::string::npos; at = text.find(" end ", at + 1))
        ++ends;
    EXPECT_EQ(ends, 1u) << text;
    EXPECT_EQ(text.rfind("tamblo-recording 1\nseed 5\n", 0), 0u) << text;
}

// The program ends with two messages open, the outer one a win whose fall
// test is still to come: each closes as if the player had closed it, so the
// recording ends with none open, as a recording must.
TEST_F(RecordedWindow, EndingWithMessagesOpenClosesThemBeforeTheEndLine)
{
    Playfield& pf = form->Field();
    pf.Ball.Top = 393;  // below the window: the win's fall test ends the game again
    pf.Panel2.Width = StrengthPerHit;
    Vurdu(pf, form->Services());
    EndGame(pf, form->Services(), NoticeRemainder::AfterLanding);
    ASSERT_EQ(form->OpenNotices(), 2);
    start.Finish(*form);
    EXPECT_TRUE(host.boxes.empty());
    const std::string text = Text(recording);
    EXPECT_NE(text.find(" notice Game Over\n"), std::string::npos) << "the fall test's message" << text;
    recording::MemorySource in(text);
    EXPECT_EQ(recording::ScanRecording(in).error, "");
}

// A game played live and recorded (seed 5), its ball launched, onto which
// the player drops files, as the ports hand them over.
class DroppedOn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(start.Open(std::vector<std::string>{"--record", recording, "--seed", "5"}), std::nullopt);
        Renew(start.Tap());
        start.Started(*form, [this] { ++leaves; });
        host.RunUntil(*form, 500);
        form->KeyDown(vk::Return);
        host.RunUntil(*form, 700);
    }
    FormCore& Renew(EventTap* tap)
    {
        form.reset();
        form.emplace(host, tap);
        host.core = &*form;
        form->Start();
        return *form;
    }
    void Drop(const std::string& path)
    {
        start.Dropped(path, *form, [this](EventTap* tap) -> FormCore& { return Renew(tap); });
    }
    // The recording, ended as at the program's end, replays to where the
    // window's game stands.
    void ExpectRecordedToTheEnd(const Playfield& end)
    {
        const sim::SimRun run = sim::Simulate({recording});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(StateWords(sim::ReplayedEnd(Text(recording))), StateWords(end));
    }

    const TemporaryFolder folder{"program-start-dropped"};
    const std::string recording = folder / "game.recording";
    NotedConsole console;
    ProgramStart start{console};
    FakeHost host;
    std::optional<FormCore> form;
    int leaves = 0;
};

// Refused, a file leaves the game as it was: the same game, its ball in
// flight, its recording going on; an error box says why, and the game goes
// on to be recorded whole.
TEST_F(DroppedOn, ARefusedFileLeavesTheGameAsItWas)
{
    const struct {
        const char* name;
        std::string text;  // nothing: no such file
        const char* says;  // how the error box starts
    } cases[] = {
        {"no such file", "", "cannot open '"},
        {"an empty file", "\n", "'"},
        {"not a recording", "hello\n", "'"},
        {"a bad link", "#replay=AAAA\n", "'"},
        {"a newer recording", "tamblo-recording 2\nseed 5\n", "'"},
    };
    int boxes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / (std::string(c.name) + ".recording");
        if (!c.text.empty())
            std::ofstream(path, std::ios::binary) << c.text;
        const FormCore* before = &*form;
        const Game game = form->State();
        const std::string recorded = Text(recording);
        Drop(path);
        EXPECT_EQ(&*form, before);  // the same game, not a new one
        EXPECT_EQ(StateWords(form->Field()), StateWords(game.pf));
        EXPECT_TRUE(form->Clock().Running(1));  // the ball still flies
        EXPECT_EQ(Text(recording), recorded);
        ASSERT_EQ(host.errors.size(), static_cast<std::size_t>(++boxes));
        EXPECT_TRUE(host.errors.back().starts_with(c.says)) << host.errors.back();
        form->AnswerBox(host.Innermost(), BoxAnswer::Ok);
        host.RunUntil(*form, host.now + 300);
    }
    start.Finish(*form);
    ExpectRecordedToTheEnd(form->Field());
}

// Accepted, a replay ends the game being played as the program's end does,
// its recording complete, end line and all, and says so; the replay then
// plays in the window, unrecorded, and goes live at its end, where
// tamblo-sim ends it. An error box dropped over a message the replay holds
// does not stop it.
TEST_F(DroppedOn, AReplayEndsTheGameAndItsRecordingThenPlays)
{
    host.RunUntil(*form, 900);
    const Playfield played = form->Field();
    Drop(TAMBLO_NESTED_RECORDING);
    ExpectRecordedToTheEnd(played);
    const std::string ended = Text(recording);
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors.front(), "the game recorded to '" + recording
                                       + "' has ended, its recording complete: the replay is not recorded");
    form->AnswerBox(host.Innermost(), BoxAnswer::Ok);
    ASSERT_NE(form->Replay(), nullptr);
    while (form->OpenNotices() == 0 && form->Replay())
        host.RunUntil(*form, host.now + 10);
    const std::string bad = folder / "bad.recording";
    std::ofstream(bad) << "hello\n";
    Drop(bad);  // over the message the replay holds
    EXPECT_EQ(host.errors.size(), 2u);
    for (const std::int64_t end = host.now + 600'000; form->Replay() && host.now < end;)
        host.RunUntil(*form, host.now + 1);
    EXPECT_EQ(form->Replay(), nullptr);
    EXPECT_EQ(StateWords(form->Field()), StateWords(sim::ReplayedEnd(Text(TAMBLO_NESTED_RECORDING))));
    EXPECT_EQ(host.errors.size(), 2u) << host.errors.back();  // no divergence
    start.Finish(*form);
    EXPECT_EQ(Text(recording), ended);
    EXPECT_EQ(leaves, 0);
}

}  // namespace
}  // namespace tamblo::window
