// SPDX-License-Identifier: MIT
// Recordings: their lines, their check value, and their replay in tamblo-sim.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "format/decimal_number.h"
#include "format/event_delivery.h"
#include "bytes/memory_source.h"
#include "bytes/recording_file.h"
#include "bytes/string_sink.h"
#include "format/event_line.h"
#include "format/playfield_check.h"
#include "format/recording_reader.h"
#include "format/recording_writer.h"
#include "format/replay_check.h"
#include "game/rules.h"
#include "sim_run.h"
#include "sim/simulator_cli.h"
#include "bytes/quoted.h"
#include "format/state_words.h"
#include "format/words.h"

namespace tamblo {
namespace {

using recording::EventKind;
using recording::GameEvent;

using sim::Lines;
using sim::SimRun;
using sim::Simulate;
using sim::TemporaryFolder;
using sim::Text;

// Puts a newline after each line, the last one included. The closing newline matters: the reader
// refuses a recording whose last line lacks one, as the "last line cut" case below relies on.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Plays events straight into the rules and records them as the window does:
// a recording whose every check value is right. A message stays open until
// the test dismisses it.
class Player final : public PlatformPort {
public:
    // One seed goes to both the rules and the header, since a replay builds its game from the seed
    // it reads there. The body runs after the members are built, so the header is the first text
    // in out_.
    explicit Player(std::uint32_t seed) : game_(seed) { writer_.Header(seed); }

    void Play(std::int64_t ms, GameEvent event)
    {
        // Set before delivery, because the rules may call ShowNotice from inside DeliverEvent, and
        // that call carries no time of its own.
        now_ = ms;
        // The line is written before the event is delivered, so its check value describes the
        // state the event met, not the one it left. Swapping these two steps would make every
        // replay of the recording diverge.
        writer_.Handler(ms, event, game_.pf);
        // Passing *this as the port lets a message opened by the event land in the recording right
        // after the event's own line.
        recording::DeliverEvent(event, game_, *this);
    }

    // Closes the recording with the game's present state and returns the whole text. The time must
    // not be lower than that of the last line, or the reader reports that time goes back.
    std::string Finish(std::int64_t ms)
    {
        writer_.End(ms, game_.pf);
        return out_.Text();
    }

    // Returns at once instead of waiting for the player, so a test can play further events while
    // the message is open and nest others on top of it.
    void ShowNotice(std::string_view text) override
    {
        writer_.Notice(now_, text);
        // Counts messages ever opened and is not lowered by Dismiss. The number still open is in
        // Field().OpenNotices.
        ++notices;
    }

    void Dismiss(std::int64_t ms)
    {
        now_ = ms;
        // Written before CloseNotice changes the playfield, so that anything the closing reports
        // through this port follows the dismissal in the file and carries its time, already stored
        // in now_.
        writer_.Dismiss(ms);
        CloseNotice(game_.pf, *this);
    }
    // Hiding the cursor leaves no trace in the recording.
    void HideCursor() override {}

    const Playfield& Field() const { return game_.pf; }
    int notices = 0;

private:
    Game game_;
    std::int64_t now_ = 0;
    recording::StringSink out_;
    // Declared after out_, which it writes to: members are built in order of declaration and
    // destroyed in reverse, so the sink outlives its writer.
    recording::RecordingWriter writer_{out_};
};

// Lines 1 to 9: header, seed, FormCreate, three skull steps, a key, a move, end.
std::vector<std::string> ShortRecording()
{
    Player player(7);
    player.Play(0, {EventKind::FormCreate});
    player.Play(50, {EventKind::Timer, 2});
    player.Play(60, {EventKind::KeyDown, 39});
    player.Play(100, {EventKind::Timer, 2});
    player.Play(110, {EventKind::MouseMove, 0, 200, 300});
    player.Play(150, {EventKind::Timer, 2});
    return Lines(player.Finish(150));
}

// The check value is the last 16 characters of an event's line. A line shorter than that makes the
// subtraction wrap round, and substr throws.
std::string CheckOf(const std::string& line)
{
    return line.substr(line.size() - 16);
}

// Replaces the last 16 characters and keeps all before them, including the space that separates
// the check value from the other fields.
std::string WithCheck(const std::string& line, const std::string& check)
{
    return line.substr(0, line.size() - 16) + check;
}

// Formats each event at several times and parses it back, so the writer and the parser are held to
// the same line format.
TEST(RecordingLines, ReadBackAsWritten)
{
    // The values sit at the ends of their ranges: key codes 0 and 65535, and mouse positions from
    // -32768 to 32767. A position may be negative, so the parser has to take a minus sign there.
    const GameEvent events[] = {
        {EventKind::FormCreate},
        {EventKind::Timer, 1},
        {EventKind::Timer, 5},
        {EventKind::KeyDown, 65535},
        {EventKind::KeyDown, 0},
        {EventKind::MouseDown, 0, -32768, 32767},
        {EventKind::MouseMove, 0, 265, -4},
    };
    for (const GameEvent& event : events) {
        char line[recording::MaxEventLineLength];
        // Up to 2^53 - 1 ms: far past 2^31 ms, which a window left open for
        // weeks passes.
        for (const std::int64_t ms : {std::int64_t{0}, std::int64_t{2147483648}, recording::MaxMs}) {
            // The check value starts with a zero digit on purpose: written without padding it
            // would have 15 digits, and the parser demands 16.
            const std::size_t length = recording::FormatEventLine(line, ms, event, 0x0123456789abcdefu);
            ASSERT_EQ(line[length - 1], '\n');
            recording::RecordedEvent parsed;
            // The returned length counts the newline, but the parser takes a line without it,
            // hence length - 1.
            const std::string error = recording::ParseEventLine(std::string_view(line, length - 1), parsed);
            EXPECT_EQ(error, "") << line;
            EXPECT_EQ(parsed.event, event) << line;
            EXPECT_EQ(parsed.ms, ms);
            EXPECT_EQ(parsed.check, 0x0123456789abcdefu);
        }
    }
    EXPECT_EQ(recording::MaxMs, 9007199254740991) << "2^53 - 1, exact in a double";
}

// A game left running for five weeks: its recording replays as it stands.
// The game may be killed at any moment: each line is in the file as soon as
// it is written, long before a second of the game has passed.
TEST(RecordingWriter, EachLineReachesTheFileAsItIsWritten)
{
    const TemporaryFolder folder("recording-flushed");
    const std::string path = folder / "flushed.recording";
    recording::File file;
    ASSERT_EQ(recording::OpenToWrite(path, file), std::nullopt);
    recording::RecordingWriter writer(file);
    // Reads the file by its path while the writer still has it open, so bytes held back in a
    // buffer would be missing from the text.
    const auto onDisk = [&path] { return Text(path); };
    Playfield pf;
    writer.Header(7);
    EXPECT_EQ(onDisk(), "tamblo-recording 1\nseed 7\n");
    writer.Handler(5, {recording::EventKind::FormCreate}, pf);
    writer.Handler(25, {recording::EventKind::Timer, 2}, pf);
    std::string text = onDisk();
    // The leading newline ties the match to the start of a line. Without it, "5 FormCreate" would
    // also be found in a line that began with 25.
    EXPECT_NE(text.find("\n5 FormCreate "), std::string::npos) << text;
    EXPECT_NE(text.find("\n25 Timer2Timer "), std::string::npos) << text;
    writer.Notice(30, "Game Over");
    writer.Dismiss(45);
    text = onDisk();
    // The handler lines are searched for because their check values vary with the playfield, while
    // notice and dismiss lines carry none and can be compared in full.
    EXPECT_TRUE(text.ends_with("30 notice Game Over\n45 dismiss\n")) << text;
}

// A message's text reads back as the game gave it, whatever bytes it holds;
// a text without a backslash or a line break is written as it stands, so
// every recording made before reads as it did.
TEST(RecordingLines, AMessageReadsBackAsTheGameGaveIt)
{
    // One message as the game passes it and as it stands in the file. The C++ literals add their
    // own escaping: "\\n" in the second column is two characters, a backslash and an n.
    struct Row {
        std::string text;
        std::string written;
    };
    // Just three bytes are escaped: the backslash, the line feed and the carriage return. The
    // backslash must be among them, or a text holding a written-out \n would read back as a line
    // break. Tabs, control bytes and bytes past 127 go through unchanged.
    const Row rows[] = {
        {"Game Over", "Game Over"},
        {"Congratulations. You win!", "Congratulations. You win!"},
        {"two\nlines", "two\\nlines"},
        {"two\r\nlines", "two\\r\\nlines"},
        {"ends in a return\r", "ends in a return\\r"},
        {"a \\ backslash, and \\n written out", "a \\\\ backslash, and \\\\n written out"},
        {"tab\tand \x01 bytes \xff", "tab\tand \x01 bytes \xff"},
        {"\n", "\\n"},
    };
    for (const Row& row : rows) {
        recording::StringSink out;
        recording::RecordingWriter writer(out);
        writer.Notice(30, row.text);
        EXPECT_EQ(out.Text(), "30 notice " + row.written + "\n") << row.written;
        // The reader accepts a message only after a header, a seed and FormCreate, so these are
        // put in front of the line under test. The check value need only be well formed here,
        // since a reader by itself plays no game to compare it with.
        recording::MemorySource in("tamblo-recording 1\nseed 1\n0 FormCreate 0000000000000000\n" + out.Text());
        recording::RecordingReader reader(in);
        recording::RecordedEvent read;
        // The first event is the FormCreate put in front; the header and the seed are not returned
        // as events. The second is the message itself.
        ASSERT_EQ(reader.Next(read), recording::RecordingReader::Status::Event);
        ASSERT_EQ(reader.Next(read), recording::RecordingReader::Status::Event) << reader.Error();
        EXPECT_EQ(read.event.kind, EventKind::Notice);
        EXPECT_EQ(read.text, row.text) << row.written;
    }
}

// The one parser of whole numbers, for a seed as for any other number.
TEST(RecordingNumbers, ASeedIsAnUnsigned32BitDecimalNumberAndNothingElse)
{
    EXPECT_EQ(recording::ParseSeed("0"), 0u);
    EXPECT_EQ(recording::ParseSeed("42"), 42u);
    EXPECT_EQ(recording::ParseSeed("007"), 7u);
    // 4294967295 is 2^32 - 1, the highest seed; one more is refused below. Leading zeros are
    // allowed, so "007" is 7.
    EXPECT_EQ(recording::ParseSeed("4294967295"), 4294967295u);
    // A seed takes no sign at all, so "-0" is refused here although ParseDecimal reads it as 0.
    // The empty string and blanks on either side are refused too.
    for (const std::string_view bad : {"", "-0", "-1", "+1", " 1", "1 ", "1.5", "12junk", "0x10", "4294967296",
                                       "99999999999999999999999"})
        EXPECT_EQ(recording::ParseSeed(bad), std::nullopt) << bad;
}

// Numbers in scripts and recordings: an optional '-' and digits, nothing
// else; a number past any 64-bit value is out of range, not malformed,
// unless something other than a digit follows it.
TEST(RecordingNumbers, AWholeNumberIsDigitsAfterAnOptionalMinus)
{
    using recording::NumberStatus;
    // Each row has the word, the status and the value expected within -100 to 100. The value
    // counts only when the status is Ok; the zeros in the other rows are fillers.
    const std::tuple<const char*, NumberStatus, std::int64_t> cases[] = {
        {"0", NumberStatus::Ok, 0},
        {"-0", NumberStatus::Ok, 0},
        {"007", NumberStatus::Ok, 7},
        {"-12", NumberStatus::Ok, -12},
        {"100", NumberStatus::Ok, 100},
        {"101", NumberStatus::OutOfRange, 0},
        {"-101", NumberStatus::OutOfRange, 0},
        {"", NumberStatus::Malformed, 0},
        {"-", NumberStatus::Malformed, 0},
        {"--1", NumberStatus::Malformed, 0},
        {"+1", NumberStatus::Malformed, 0},
        {" 1", NumberStatus::Malformed, 0},
        {"1 ", NumberStatus::Malformed, 0},
        {"1x", NumberStatus::Malformed, 0},
        {"0x10", NumberStatus::Malformed, 0},
        {"9223372036854775808", NumberStatus::OutOfRange, 0},
        {"-9223372036854775809", NumberStatus::OutOfRange, 0},
        {"99999999999999999999", NumberStatus::OutOfRange, 0},
        {"99999999999999999999x", NumberStatus::Malformed, 0},
    };
    for (const auto& [word, status, expected] : cases) {
        std::int64_t value = 0;
        EXPECT_EQ(recording::ParseDecimal(word, -100, 100, value), status) << word;
        // The test asks nothing about the value left behind when parsing fails, so a caller should
        // look at the status first.
        if (status == NumberStatus::Ok) {
            EXPECT_EQ(value, expected) << word;
        }
    }
    std::int64_t value = 0;
    EXPECT_EQ(recording::ParseDecimal("9223372036854775807", INT64_MIN, INT64_MAX, value), NumberStatus::Ok);
    EXPECT_EQ(value, INT64_MAX);
    // The lowest 64-bit value needs its own check: its magnitude is one more than INT64_MAX, so a
    // parser that built the positive number first and then negated it would overflow.
    EXPECT_EQ(recording::ParseDecimal("-9223372036854775808", INT64_MIN, INT64_MAX, value), NumberStatus::Ok);
    EXPECT_EQ(value, INT64_MIN);
}

// A file name the player gave is shown whole; a word from inside a file is cut.
TEST(RecordingMessages, AFileNameIsQuotedWholeAndAWordFromAFileIsCut)
{
    const std::string deep = "/home/player/Games/tamblo/recordings/kept for later/the long game.recording";
    EXPECT_EQ(recording::Quoted(deep), "'" + deep + "'");
    // Quoting a name whole still escapes it: the line feed becomes \x0a and the backslash is
    // doubled, which keeps an error message on one line.
    EXPECT_EQ(recording::Quoted("new\nline\\"), "'new\\x0aline\\\\'");
    // The cut keeps the first MaxQuotedBytes bytes and puts the dots inside the closing quote. The
    // path has to stay longer than that limit for this check to hold.
    EXPECT_EQ(recording::QuotedExcerpt(deep), "'" + deep.substr(0, recording::MaxQuotedBytes) + "...'");
    // A word within the limit is quoted in full, with no dots.
    EXPECT_EQ(recording::QuotedExcerpt("Timer6Timer"), "'Timer6Timer'");
}

// A recording's fields stand between single spaces; a script's words between
// runs of blanks.
TEST(RecordingWords, OneSplitterForRecordingsAndScripts)
{
    using recording::Separator;
    // Just three slots, so that the call with five words below shows what happens when the words
    // outnumber them.
    std::array<std::string_view, 3> words;
    EXPECT_EQ(recording::SplitWords("0 FormCreate 0123", Separator::SingleSpace, words), 3u);
    EXPECT_EQ(words, (std::array<std::string_view, 3>{"0", "FormCreate", "0123"}));
    // With single spaces, two in a row enclose an empty field. That is how a stray space in a
    // recording is noticed: it raises the field count instead of being skipped.
    EXPECT_EQ(recording::SplitWords("0  FormCreate", Separator::SingleSpace, words), 3u);
    EXPECT_EQ(words, (std::array<std::string_view, 3>{"0", "", "FormCreate"}));
    // An empty line is one empty field under this rule, whereas a line of blanks under the other
    // rule has no words at all.
    EXPECT_EQ(recording::SplitWords("", Separator::SingleSpace, words), 1u);
    // Five is returned though three words fit, so a caller can tell that there are too many by
    // comparing the count with what it expects.
    EXPECT_EQ(recording::SplitWords("a b c d e", Separator::SingleSpace, words), 5u) << "the count goes on";
    // Tabs count as blanks, and blanks before the first word and after the last yield no empty
    // words.
    EXPECT_EQ(recording::SplitWords(" \tmove  1\t2 ", Separator::Blanks, words), 3u);
    EXPECT_EQ(words, (std::array<std::string_view, 3>{"move", "1", "2"}));
    EXPECT_EQ(recording::SplitWords(" \t ", Separator::Blanks, words), 0u);
}

// Where the next line begins and how many messages are open: where a copy
// of the recording may end.
TEST(RecordingWriter, KnowsWhereTheNextLineBeginsAndHowManyMessagesAreOpen)
{
    recording::StringSink out;
    recording::RecordingWriter writer(out);
    Playfield pf;
    // The sink holds exactly what was written, so its size is where the next line would start. The
    // offset has to match it after every kind of line.
    const auto atTheEnd = [&] { return writer.Offset() == out.Text().size(); };
    writer.Header(7);
    EXPECT_TRUE(atTheEnd());
    writer.Handler(5, {EventKind::FormCreate}, pf);
    EXPECT_TRUE(atTheEnd());
    writer.Notice(30, "Game Over");
    EXPECT_EQ(writer.OpenNotices(), 1);
    // A text whose written form is longer than itself: the line break becomes two characters, so
    // 16 characters take 17 bytes. An offset that added up the unescaped length would fall one
    // short.
    writer.Notice(35, "Game Over!\nagain");
    EXPECT_EQ(writer.OpenNotices(), 2);
    EXPECT_TRUE(atTheEnd());
    writer.Dismiss(40);
    // A dismissal closes one message, not all of them: two were open and one remains.
    EXPECT_EQ(writer.OpenNotices(), 1);
    writer.Dismiss(45);
    writer.End(50, pf);
    EXPECT_EQ(writer.OpenNotices(), 0);
    EXPECT_TRUE(atTheEnd());
}

// Plays at 3,000,000,000 ms, past the 2,147,483,647 that a signed 32-bit time can hold. Cut to 32
// bits it would come out as -1,294,967,296, and the recorded times in the trace would be wrong.
TEST(RecordingReplay, TimesPast2To31MillisecondsReplay)
{
    Player player(7);
    player.Play(0, {EventKind::FormCreate});
    player.Play(3'000'000'000, {EventKind::Timer, 2});
    player.Play(3'000'000'005, {EventKind::KeyDown, 39});
    const SimRun run = Simulate({}, player.Finish(3'000'000'005));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    // One trace line for each of the three events; the end line is compared but prints nothing.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[1].starts_with("3000000000 Timer2Timer ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("3000000005 FormKeyDown ")) << lines[2];
}

// Recordings made before a message was part of the game's value still
// check: open messages change neither the check value nor the state words.
TEST(RecordingCheck, OpenMessagesAreNoPartOfIt)
{
    Playfield pf;
    // Pushed straight onto the stack rather than by playing a fall, so that nothing else in the
    // playfield differs from a fresh one.
    pf.OpenNotices.Push(NoticeRemainder::AfterFall);
    EXPECT_EQ(recording::PlayfieldCheck(pf), recording::PlayfieldCheck(Playfield{}));
    char with[recording::MaxStateWordsLength];
    char without[recording::MaxStateWordsLength];
    // The words are compared by the returned length, so the buffers need no terminating zero.
    EXPECT_EQ(std::string_view(with, recording::FormatStateWords(with, pf)),
              std::string_view(without, recording::FormatStateWords(without, Playfield{})));
}

// Changes one member at a time and expects a new check value, so a member left out of the
// calculation shows up by its index. Nothing here counts the members: one added to Playfield needs
// its own entry, unless, like the open messages, it is meant to stay out.
TEST(RecordingCheck, EveryMemberOfThePlayfieldCounts)
{
    // Each change must move its member away from its starting value, or the check value rightly
    // stays the same and the test fails. That is why timers 1 and 4, off at the start, are
    // switched on and the other three off. The angle of 2^40 makes sure that the bits above the
    // lower 32 count as well.
    const std::vector<std::function<void(Playfield&)>> changes = {
        [](Playfield& pf) { pf.Board.Left += 1; },    [](Playfield& pf) { pf.Board.Top += 1; },
        [](Playfield& pf) { pf.Board.Width += 1; },   [](Playfield& pf) { pf.Board.Height += 1; },
        [](Playfield& pf) { pf.Board.Visible = false; }, [](Playfield& pf) { pf.Ball.Left += 1; },
        [](Playfield& pf) { pf.Ball.Top -= 1; },      [](Playfield& pf) { pf.Ball.Visible = false; },
        [](Playfield& pf) { pf.Image1.Left += 2; },   [](Playfield& pf) { pf.Image1.Top += 2; },
        [](Playfield& pf) { pf.Image2.Top += 5; },    [](Playfield& pf) { pf.Image2.Visible = true; },
        [](Playfield& pf) { pf.Panel2.Width -= 10; }, [](Playfield& pf) { pf.Timer1.SetEnabled(true); },
        [](Playfield& pf) { pf.Timer2.SetEnabled(false); }, [](Playfield& pf) { pf.Timer3.SetEnabled(false); },
        [](Playfield& pf) { pf.Timer4.SetEnabled(true); }, [](Playfield& pf) { pf.Timer5.SetEnabled(false); },
        [](Playfield& pf) { pf.BallAngle = 330; },    [](Playfield& pf) { pf.BallAngle = std::int64_t{1} << 40; },
        [](Playfield& pf) { pf.BallTicks = 1; },      [](Playfield& pf) { pf.BallOriginX = 58; },
        [](Playfield& pf) { pf.BallOriginY = 355; },  [](Playfield& pf) { pf.TargetHeading = 3; },
    };
    const std::uint64_t start = recording::PlayfieldCheck(Playfield{});
    // Two separate fresh playfields must agree, so that a difference found below comes from the
    // change and not from the calculation itself.
    EXPECT_EQ(start, recording::PlayfieldCheck(Playfield{}));
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // A fresh playfield for each entry, so that changes do not add up and hide one that has no
        // effect.
        Playfield pf;
        changes[i](pf);
        EXPECT_NE(recording::PlayfieldCheck(pf), start) << "change " << i;
    }
}

// Replays the short recording and checks that the trace carries the recorded times and shows the
// state after each event, unlike the check values, which describe the state before it.
TEST(RecordingReplay, PrintsTheScriptsTraceWithTheRecordedTimes)
{
    const SimRun run = Simulate({}, Joined(ShortRecording()));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string> lines = Lines(run.out);
    // The recording has nine lines, but the header, the seed and the end print none, which leaves
    // six.
    ASSERT_EQ(lines.size(), 6u);
    // The ten words of a state line in their fixed order. The digits of timers= stand for Timer1
    // to Timer5, 1 for on, so 01101 means that timers 2, 3 and 5 run.
    EXPECT_EQ(lines[0], "0 FormCreate board=8,362 ball=58,355 target=58,62 flame=80,174,0 bar=370 angle=0 "
                        "ticks=0 origin=0,0 heading=0 timers=01101");
    // Key 39 moved the board from 8 to 18. The 34 characters stop inside the ball's position, so
    // the test pins the key's effect and leaves the ball's exact place open.
    EXPECT_EQ(lines[2].substr(0, 34), "60 FormKeyDown board=18,362 ball=6");
    // The mouse's x of 200 becomes the board's left edge, while its y of 300 leaves the board's
    // top at 362.
    EXPECT_EQ(lines[4].substr(0, 36), "110 FormMouseMove board=200,362 ball");
    EXPECT_EQ(lines[5].substr(0, 16), "150 Timer2Timer ");
}

// One way to spoil the short recording, and what the simulator must then report. The change works
// on a copy of the good lines and may replace, insert or remove some.
struct BadRecording {
    std::string name;
    std::function<void(std::vector<std::string>&)> change;
    std::string error;        // after "tamblo-sim: standard input: "
    std::size_t linesBefore;  // trace lines printed before the error
    // When false, the newline after the last line is dropped as well, as if writing had stopped in
    // the middle of it.
    bool newlineAtEnd = true;
};

// Besides the message and the status, each case checks how much was played first: events before
// the faulty line keep their trace lines, and the faulty line adds none.
TEST(RecordingReplay, BadRecordingsStopWithOneLineAndStatus2)
{
    const std::vector<std::string> good = ShortRecording();
    const std::string realCheck6 = CheckOf(good[5]);
    const std::vector<BadRecording> table = {
        {"unknown version", [](auto& r) { r[0] = "tamblo-recording 2"; },
         "line 1: unknown recording version '2' (this program reads version 1)", 0},
        {"no seed", [](auto& r) { r[1] = "sead 7"; },
         "line 2: expected 'seed N' after the header, N an unsigned 32-bit number, got 'sead 7'", 0},
        {"seed too big", [](auto& r) { r[1] = "seed 4294967296"; },
         "line 2: expected 'seed N' after the header, N an unsigned 32-bit number, got 'seed 4294967296'", 0},
        {"FormCreate not first", [](auto& r) { r[2] = "0 Timer2Timer " + CheckOf(r[2]); },
         "line 3: the first event must be FormCreate, got 'Timer2Timer'", 0},
        {"FormCreate twice", [](auto& r) { r[3] = "50 FormCreate " + CheckOf(r[3]); },
         "line 4: FormCreate comes only once, first", 1},
        {"unknown event", [](auto& r) { r[3] = "50 Timer6Timer " + CheckOf(r[3]); },
         "line 4: unknown event 'Timer6Timer'", 1},
        {"bad check", [](auto& r) { r[3] = "50 Timer2Timer 12345678abcdefXY"; },
         "line 4: '12345678abcdefXY' is not a check value (16 lowercase hexadecimal digits)", 1},
        {"missing key code", [](auto& r) { r[4] = "60 FormKeyDown " + CheckOf(r[4]); },
         "line 5: 'FormKeyDown' takes CODE CHECK after the time, got 1 field", 2},
        {"key code out of range", [](auto& r) { r[4] = "60 FormKeyDown 70000 " + CheckOf(r[4]); },
         "line 5: '70000' is not a number from 0 to 65535", 2},
        {"bad time", [](auto& r) { r[5] = "1e2 Timer2Timer " + CheckOf(r[5]); },
         "line 6: '1e2' is not a time (0 to 9007199254740991 milliseconds)", 3},
        {"time past the limit", [](auto& r) { r[5] = "9007199254740992 Timer2Timer " + CheckOf(r[5]); },
         "line 6: '9007199254740992' is not a time (0 to 9007199254740991 milliseconds)", 3},
        {"no event", [](auto& r) { r[5] = "100"; }, "line 6: an event is missing after the time", 3},
        {"time goes back", [](auto& r) { r[5] = "40 Timer2Timer " + CheckOf(r[5]); },
         "line 6: time goes back (40 after 60)", 3},
        {"dismiss with no message", [](auto& r) { r.insert(r.begin() + 5, "60 dismiss"); },
         "line 6: 'dismiss' with no message open", 3},
        {"escaped control bytes", [](auto& r) { r[5] = "100 Timer\x1b[2J " + CheckOf(r[5]); },
         "line 6: unknown event 'Timer\\x1b[2J'", 3},
        {"line too long", [](auto& r) { r.insert(r.begin() + 5, "#" + std::string(5000, 'x')); },
         "line 6: line too long", 3},
        {"end without state", [](auto& r) { r[8] = "150 end"; },
         "line 9: 'end' needs the playfield's state (board=X,Y ball=X,Y ... timers=EEEEE)", 6},
        {"end with a word too many", [](auto& r) { r[8] += " "; },
         "line 9: 'end' needs the playfield's state (board=X,Y ball=X,Y ... timers=EEEEE)", 6},
        {"a lone backslash in a message", [](auto& r) { r.insert(r.begin() + 5, "60 notice Game\\Over"); },
         "line 6: a backslash in a message's text must start \\\\, \\n or \\r", 3},
        {"a message cut after its backslash", [](auto& r) { r.insert(r.begin() + 5, "60 notice Game Over\\"); },
         "line 6: a backslash in a message's text must start \\\\, \\n or \\r", 3},
        {"after the end", [](auto& r) { r.push_back("160 Timer2Timer " + CheckOf(r[5])); },
         "line 10: nothing may follow 'end'", 6},
        {"diverged state", [](auto& r) { r[5] = WithCheck(r[5], "0000000000000000"); },
         "line 6: replay diverged: expected state 0000000000000000, got state " + realCheck6, 3},
        {"timer off", [](auto& r) { r[5] = "100 Timer1Timer " + CheckOf(r[5]); },
         "line 6: replay diverged: expected Timer1Timer, got Timer1 off", 3},
        {"message not opened", [](auto& r) { r.insert(r.begin() + 5, "60 notice Game Over"); },
         "line 6: replay diverged: expected notice 'Game Over', got no message", 3},
        {"end differs", [](auto& r) { r[8].replace(r[8].find("board=200"), 9, "board=190"); },
         "line 9: replay diverged: expected board=190,362, got board=200,362", 6},
        {"cut short", [](auto& r) { r.pop_back(); }, "line 9: the recording stops without 'end' (cut short?)", 6},
        {"last line cut", [](auto& r) { r[8].resize(40); }, "line 9: the last line is cut short (no newline at its end)",
         6, false},
    };
    for (const BadRecording& bad : table) {
        // A fresh copy for each case, so one edit does not carry over into the next.
        std::vector<std::string> recording = good;
        bad.change(recording);
        std::string text = Joined(recording);
        if (!bad.newlineAtEnd)
            text.pop_back();
        const SimRun run = Simulate({}, text);
        EXPECT_EQ(run.status, 2) << bad.name;
        EXPECT_EQ(run.err, "tamblo-sim: standard input: " + bad.error + "\n") << bad.name;
        EXPECT_EQ(Lines(run.out).size(), bad.linesBefore) << bad.name;
    }
}

// The game opens no message past MaxOpenNotices, so a recording nested as
// deep as that is read whole, and one nested deeper is refused where it
// passes the limit, naming it; everything before that line still plays.
TEST(RecordingReader, MessagesNestNoDeeperThanTheGameOpensThem)
{
    const std::vector<std::string> good = ShortRecording();
    const std::string start = good[0] + "\n" + good[1] + "\n" + good[2] + "\n";
    // Opens the given number of messages, closes them all and ends. This is for scanning, not for
    // replay: the game would open no such messages, and a replay would diverge at the first.
    const auto nested = [&](int depth) {
        std::string text = start;
        for (int i = 0; i < depth; ++i)
            text += "0 notice Game Over\n";
        for (int i = 0; i < depth; ++i)
            text += "0 dismiss\n";
        return text + good.back() + "\n";
    };

    recording::MemorySource atTheLimit(nested(MaxOpenNotices));
    const recording::RecordingScan whole = recording::ScanRecording(atTheLimit);
    EXPECT_EQ(whole.error, "");
    // With a limit of 100 this is 202: FormCreate, 100 messages, 100 dismissals and the end, which
    // counts as an event here.
    EXPECT_EQ(whole.events, 1 + 2 * MaxOpenNotices + 1);

    recording::MemorySource deeper(nested(MaxOpenNotices + 1));
    const recording::RecordingScan scan = recording::ScanRecording(deeper);
    EXPECT_EQ(scan.error, "line " + std::to_string(3 + MaxOpenNotices + 1) + ": messages nested more than "
                              + std::to_string(MaxOpenNotices) + " deep (the game's limit)");
    // The same message with its numbers written out. It fails when the limit changes, even though
    // the line above would follow along.
    EXPECT_EQ(scan.error, "line 104: messages nested more than 100 deep (the game's limit)");
    // An error partway does not make a recording unplayable. The count below stops at 101,
    // FormCreate and the 100 accepted messages, without the refused line.
    EXPECT_TRUE(scan.playable);
    EXPECT_EQ(scan.events, 1 + MaxOpenNotices);
}

// A game left alone with its messages open: flames land on the paddle under
// them, each opening another, until the game's limit; one more lands under
// the deepest and opens none. What the game wrote reads whole and replays.
TEST(RecordingReplay, MessagesNestedAsDeepAsTheGameOpensThemReplay)
{
    Player player(7);
    std::int64_t ms = 0;
    player.Play(ms, {EventKind::FormCreate});
    // The skull takes no step, so each flame it drops lands on the paddle.
    const auto landAFlame = [&] {
        // Starts a flame, whose fall then takes Timer4 events until the game switches that timer
        // off.
        player.Play(ms += 50, {EventKind::Timer, 5});
        // The cap of 100 ticks keeps the test from hanging if Timer4 stays on; the count of
        // messages below would then be likely to show the fault.
        for (int tick = 0; tick < 100 && player.Field().Timer4.Enabled(); ++tick)
            player.Play(ms += 50, {EventKind::Timer, 4});
    };
    // Runs from 0 up to and including the limit, one flame more than there are messages to open.
    // That last flame is the one that must land without opening any.
    for (int flame = 0; flame <= MaxOpenNotices; ++flame)
        landAFlame();
    EXPECT_EQ(player.notices, MaxOpenNotices);
    // The recording may not end under an open message in this test, so all are closed first, each
    // 10 ms after the one before so that times keep rising.
    while (player.Field().OpenNotices.Open() > 0)
        player.Dismiss(ms += 10);
    const std::string recording = player.Finish(ms);

    // Checked twice: the scan applies the reader's rules, its nesting limit among them, and the
    // replay then compares every state with the game's.
    recording::MemorySource in(recording);
    EXPECT_EQ(recording::ScanRecording(in).error, "");
    const SimRun run = Simulate({}, recording);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    int notices = 0;
    for (const std::string& line : Lines(run.out))
        notices += line.find(" notice Game Over!") != std::string::npos ? 1 : 0;
    EXPECT_EQ(notices, MaxOpenNotices);
}

// The recording itself is good, so the refusal comes from the combination alone. The message names
// no input and no line, unlike errors found inside a recording.
TEST(RecordingReplay, ASeedDoesNotGoWithARecording)
{
    const SimRun run = Simulate({"--seed", "3"}, Joined(ShortRecording()));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tamblo-sim: '--seed' does not go with a recording, which carries its own seed (try --help)\n");
}

// A player is told when, in the recorded game's time as the replay's own
// clock shows it (hours past the first), and why.
TEST(RecordingReplay, ADivergenceIsToldToAPlayerInOneSentence)
{
    // Fractions of a second are dropped, not rounded: 999 ms is still 0:00, and 65,432 ms is 65
    // whole seconds, 1:05. Minutes get a leading zero only once there are hours: 3,665,000 ms is
    // 3600 + 60 + 5 seconds, 1:01:05.
    const std::pair<std::int64_t, const char*> times[] = {
        {0, "0:00"}, {999, "0:00"}, {7'000, "0:07"}, {65'432, "1:05"}, {600'000, "10:00"}, {3'599'999, "59:59"}, {3'665'000, "1:01:05"}, {36'000'000, "10:00:00"},
    };
    for (const auto& [ms, clock] : times)
        EXPECT_EQ(recording::DivergenceForPlayer(ms),
                  std::string("This recording and this Tamblo disagree at ") + clock
                      + " into the game: the recording may come from another version of Tamblo, or may have been"
                        " edited.");
}

// A recording read from a file is named whole, before the line.
TEST(RecordingReplay, ABadRecordingFileIsNamed)
{
    const TemporaryFolder folder("sim-bad-recording");
    // The blanks and the comma in the name show that it is quoted whole and not split into words.
    const std::string path = folder / "a game, kept.recording";
    std::vector<std::string> recording = ShortRecording();
    recording[1] = "sead 7";
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before the simulator opens it.
    std::ofstream(path, std::ios::binary) << Joined(recording);
    const SimRun run = Simulate({path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "tamblo-sim: '" + path
                           + "': line 2: expected 'seed N' after the header, N an unsigned 32-bit number, got 'sead 7'\n");
}

// A game killed while it was being recorded replays every line it has.
TEST(RecordingReplay, ACutRecordingReplaysUpToItsLastWholeLine)
{
    std::ifstream file(TAMBLO_PLAYED_RECORDING, std::ios::binary);
    ASSERT_TRUE(file) << TAMBLO_PLAYED_RECORDING;
    const std::vector<std::string> whole = Lines(std::string(std::istreambuf_iterator<char>(file), {}));
    // Guards the cuts below: with a short recording, a third and a half of it would lie close to
    // the start and test little.
    ASSERT_GT(whole.size(), 1000u);
    // The whole recording has to replay without error first, since its output is the measure for
    // every cut.
    const SimRun full = Simulate({}, Joined(whole));
    ASSERT_EQ(full.status, 0) << full.err;

    // Three lines are the least that hold an event: header, seed and FormCreate. The last choice
    // removes nothing but the end line, so the whole game still plays.
    for (const std::size_t kept : {std::size_t{3}, whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
        const std::vector<std::string> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept));
        const SimRun run = Simulate({}, Joined(cut));
        EXPECT_EQ(run.status, 2);
        // The error names the line after the last one kept, where the next event or the end was
        // expected.
        EXPECT_EQ(run.err, "tamblo-sim: standard input: line " + std::to_string(kept + 1)
                               + ": the recording stops without 'end' (cut short?)\n");
        // A cut may shorten the output but not alter it, so what was printed has to be the
        // beginning of the full trace.
        EXPECT_TRUE(full.out.starts_with(run.out)) << kept;

        // Outside a message, every event of the cut has its line: a
        // handler's trace, or the opening or dismissal of a message.
        recording::MemorySource in(Joined(cut));
        recording::RecordingReader reader(in);
        recording::RecordedEvent event;
        std::size_t events = 0;
        int open = 0;
        // The loop stops at the first result that is not an event, which here is the missing end,
        // so events counts just what the cut holds.
        while (reader.Next(event) == recording::RecordingReader::Status::Event) {
            ++events;
            // The comparisons give 1 or 0, so open rises with each message and falls with each
            // dismissal.
            open += event.event.kind == recording::EventKind::Notice;
            open -= event.event.kind == recording::EventKind::Dismiss;
        }
        if (open == 0) {
            EXPECT_EQ(Lines(run.out).size(), events) << kept;
        }
    }
}

// The outcome follows from the sum: the input is read whole when held + more is no greater than
// limit. With 3 held, 99,997 more just fit into 100,000 and 99,998 do not.
struct LimitCase {
    std::size_t held;    // bytes already read
    std::size_t more;    // bytes left in the source
    std::size_t limit;
    bool whole;          // read whole, not refused
};

// Input is read up to its limit, the limit itself included, and not a byte
// past it; the bytes already held count towards it. 100,000 bytes take two
// of the reader's blocks.
TEST(ByteInput, ReadsAllUpToItsLimitAndRefusesOneByteMore)
{
    const std::vector<LimitCase> cases = {
        {0, 0, 0, true},          {0, 1, 0, false},           {0, 99'999, 100'000, true},
        {0, 100'000, 100'000, true}, {0, 100'001, 100'000, false}, {3, 99'997, 100'000, true},
        {3, 99'998, 100'000, false}, {0, 65'536, 65'536, true},  {0, 65'537, 65'536, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " held, " + std::to_string(c.more) + " more, limit "
                     + std::to_string(c.limit));
        std::string more(c.more, 'x');
        // Letters that repeat every 26 bytes, so that a block stored in the wrong place changes
        // the text; a run of one letter would hide it.
        for (std::size_t i = 0; i < more.size(); ++i)
            more[i] = static_cast<char>('a' + i % 26);
        recording::MemorySource in(more);
        // Held bytes are dashes, which the input does not contain, so the comparison shows that
        // reading appends after them and leaves them as they were.
        std::string bytes(c.held, '-');
        EXPECT_EQ(recording::ReadAtMost(in, c.limit, bytes), c.whole);
        if (c.whole) {
            EXPECT_EQ(bytes, std::string(c.held, '-') + more);
        } else {
            // After a refusal the content is left open, but the buffer must not have grown past
            // the limit.
            EXPECT_LE(bytes.size(), c.limit);
        }
    }
}

// Two state lines are told apart by the words that differ, whichever has
// fewer words, and past the words a state line has.
TEST(RecordingCheck, DifferingWordsAreNamedWhicheverLineIsShorter)
{
    const std::string ten = "a b c d e f g h i j";
    // A state line has ten words, so the eleventh is not compared: k and l differ, yet the lines
    // count as the same.
    const std::pair<std::string, std::string> same[] = {{"", ""}, {"a", "a"}, {ten, ten}, {ten + " k", ten + " l"}};
    for (const auto& [expected, got] : same)
        EXPECT_EQ(recording::DifferingWords(expected, got), "") << expected << " / " << got;
    // A word that one line lacks is shown as nothing on that side, hence the blank before the
    // comma.
    EXPECT_EQ(recording::DifferingWords("a b", "a b c"), "expected , got c");
    EXPECT_EQ(recording::DifferingWords("a b c", "a b"), "expected c, got ");
    // Equal words such as the a are left out, and the differing ones are gathered for each side: x
    // against y, then nothing against z, gives "x" and "y z".
    EXPECT_EQ(recording::DifferingWords("a x", "a y z"), "expected x, got y z");
    // The tenth word is the last one compared, so a line of nine against a line of ten must still
    // report it, in either order.
    EXPECT_EQ(recording::DifferingWords("a b c d e f g h i", ten), "expected , got j");
    EXPECT_EQ(recording::DifferingWords(ten, "a b c d e f g h i"), "expected j, got ");
}

}  // namespace
}  // namespace tamblo
