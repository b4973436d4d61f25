// SPDX-License-Identifier: MIT
// Games as links: base64url as RFC 4648 writes it; every played game and
// games played at random come back from their link byte for byte; tamblo-sim
// reads a link given as its argument or as its input's text, makes one with
// --link, and refuses a bad one in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "link/base64url.h"
#include "link/game_link.h"
#include "random_game.h"
#include "link/raw_deflate.h"
#include "sim_run.h"

namespace tamblo::sim {
namespace {

// Checks links from the base64url coder up to the tamblo-sim command, on recordings kept on disk
// and on games RandomGame makes. A whole recording goes through Simulate with --compact and
// --link, and comes back through ReadLink and --expand, so the library and the command are held to
// each other. The replay and refusal tests share WaysToGive and run their links through each of
// its ways. Bad links are mostly good ones cut or edited, or edited compact text that LinkOf packs
// without judging whether it is a game.
std::string ReadWhole(const std::filesystem::path& path)
{
    // Binary mode keeps line breaks as they are on disk, which a comparison byte for byte needs. A
    // file that does not open gives an empty string here, not a failure.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> PlayedRecordings()
{
    // The nested recording is put in first, so the list is not empty even when the folder holds no
    // recording. The folder's own order is unspecified, and no test may lean on it.
    std::vector<std::filesystem::path> files{TAMBLO_NESTED_RECORDING};
    for (const auto& entry : std::filesystem::directory_iterator(TAMBLO_GOLDEN_DIR))
        if (entry.path().extension() == ".recording")
            files.push_back(entry.path());
    return files;
}

struct Base64Case {
    std::string bytes;
    std::string text;
};

TEST(Base64Url, WritesAndReadsTheAlphabetOfLinks)
{
    // Lengths 0 to 6 cover each remainder by three: one byte left over takes two characters, two
    // take three, and no '=' follows. The bytes fb ff split into the six-bit values 62, 63 and 60,
    // so '-', '_' and '8' come out. The zero bytes need their length given, as a plain literal
    // would end at the first of them.
    const std::vector<Base64Case> cases = {
        {"", ""},
        {"f", "Zg"},
        {"fo", "Zm8"},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg"},
        {"fooba", "Zm9vYmE"},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "-_8"},
        {std::string("\0\0\0", 3), "AAAA"},
    };
    for (const Base64Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(recording::Base64UrlEncoded(c.bytes), c.text);
        EXPECT_EQ(recording::Base64UrlDecoded(c.text), c.bytes);
    }
}

TEST(Base64Url, RefusesWhatNoLinkHolds)
{
    // Padding, the '+' and '/' of ordinary base64, a space and a letter beyond ASCII are refused.
    // So are "Z" and "Zm9vY": the one character left after the groups of four holds six bits, too
    // few for a byte.
    for (const std::string_view text : {"Zm9v=", "Zm+v", "Zm/v", "Z", "Zm9vY", "Zm 9v", "Zm9\xc3\xa9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(recording::Base64UrlDecoded(text), std::nullopt);
    }
}

std::string Fragment(const std::string& recordingText)
{
    // The checks are EXPECT because gtest's ASSERT cannot stand in a function that returns a
    // value. The caller gets the link without its line break.
    const SimRun link = Simulate({"--link"}, recordingText);
    EXPECT_EQ(link.status, 0) << link.err;
    EXPECT_EQ(std::count(link.out.begin(), link.out.end(), '\n'), 1);
    return link.out.substr(0, link.out.find('\n'));
}

// A recording's link gives back its compact form byte for byte, and the
// whole recording from that; `whole` is a whole recording.
void ExpectLinkRoundTrip(const std::string& whole)
{
    const SimRun compact = Simulate({"--compact"}, whole);
    // A failed ASSERT leaves this helper but not the test that called it, so the next recording is
    // still tried.
    ASSERT_EQ(compact.status, 0) << compact.err;
    const std::string fragment = Fragment(whole);
    ASSERT_TRUE(fragment.starts_with("#replay=")) << fragment;
    EXPECT_EQ(Fragment(compact.out), fragment);  // from either form, one link
    // The address in front and the line break behind must not matter to ReadLink, which has to
    // find the fragment between them.
    const recording::LinkReading read = recording::ReadLink("https://example.org/tamblo/" + fragment + "\n");
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.compact, compact.out);
    const SimRun expanded = Simulate({"--expand", fragment});
    ASSERT_EQ(expanded.status, 0) << expanded.err;
    EXPECT_EQ(expanded.out, whole);
}

TEST(GameLink, EveryPlayedRecordingComesBackByteForByte)
{
    for (const auto& file : PlayedRecordings()) {
        SCOPED_TRACE(file.string());
        ExpectLinkRoundTrip(ReadWhole(file));
    }
}

TEST(GameLink, RandomGamesComeBackByteForByte)
{
    // Six seeds, each with punctual and with late ticks, give twelve games of about a minute of
    // game time. With the seeds fixed, a failing game can be played again.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        for (const bool late : {false, true}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + (late ? ", late ticks" : ""));
            ExpectLinkRoundTrip(RandomGame(seed, late).Play(60'000));
        }
    }
}

// The ways a link reaches tamblo-sim: as the argument, or as the text of its
// input with the white space a mail program or a chat leaves around it.
struct LinkGiven {
    std::string name;
    // Plain function pointers, so the lambdas in WaysToGive can capture nothing. An argument of
    // "-" sends tamblo-sim to its input for the link.
    std::string (*argument)(const std::string& link);
    std::string (*input)(const std::string& link);
};

const std::vector<LinkGiven> WaysToGive = {
    {"the argument", [](const std::string& link) { return link; }, [](const std::string&) { return std::string(); }},
    {"the address as the argument",
     [](const std::string& link) { return "https://example.org/tamblo/" + link; },
     [](const std::string&) { return std::string(); }},
    {"a saved address", [](const std::string&) { return std::string("-"); },
     [](const std::string& link) { return "https://example.org/tamblo/" + link + "\n"; }},
    {"a pasted fragment", [](const std::string&) { return std::string("-"); },
     [](const std::string& link) { return "\r\n\n  " + link + " \r\n\n"; }},
    {"the fragment without its '#'", [](const std::string&) { return std::string("-"); },
     [](const std::string& link) { return link.substr(1) + "\n"; }},
};

SimRun SimulateGiven(const LinkGiven& way, std::vector<std::string_view> options, const std::string& link)
{
    // The options are views, so the argument needs a named string that lives until Simulate
    // returns.
    const std::string argument = way.argument(link);
    options.push_back(argument);
    return Simulate(options, way.input(link));
}

TEST(GameLink, IsReplayedWhicheverWayItIsGiven)
{
    const std::string whole = ReadWhole(TAMBLO_PLAYED_RECORDING);
    const SimRun expected = Simulate({}, whole);
    const std::string link = Fragment(whole);
    for (const LinkGiven& way : WaysToGive) {
        SCOPED_TRACE(way.name);
        const SimRun run = SimulateGiven(way, {}, link);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected.out);
        // Making a link from a link gives the same link back, with its '#' even where it was given
        // without one.
        EXPECT_EQ(SimulateGiven(way, {"--link"}, link).out, link + "\n");
    }
}

// A recording, its compact form and a link to it, saved as editors and
// shells save text, replay as they do saved plain: read, not played as a
// script or refused at their first line.
TEST(SavedText, ReplaysAsThePlainText)
{
    const std::string whole = ReadWhole(TAMBLO_PLAYED_RECORDING);
    const SimRun expected = Simulate({}, whole);
    const std::string compact = Simulate({"--compact"}, whole).out;
    const std::string link = "https://example.org/tamblo/" + Fragment(whole) + "\r\n";
    for (const SavedText& saved : SavedTexts) {
        for (const std::string* text : {&whole, &compact, &link}) {
            SCOPED_TRACE(std::string(saved.how) + ": " + text->substr(0, 20));
            const SimRun run = Simulate({}, saved.save(*text));
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, expected.out);
        }
        EXPECT_EQ(Simulate({"--link"}, saved.save(whole)).out, Fragment(whole) + "\n");
    }
}

// A UTF-16 unit that is no character (a surrogate alone) reads as U+FFFD,
// the character after it kept, for the reader to refuse.
TEST(SavedText, BrokenUtf16IsRefusedAtItsFirstLine)
{
    for (const std::string& bad : {std::string("\xff\xfe\x00\xd8t\0\n\0", 8), std::string("\xfe\xff\xdc\0\0\n", 6)}) {
        const SimRun run = Simulate({}, bad);
        EXPECT_EQ(run.status, 2);
        const std::string after = bad.size() == 8 ? "t" : "";
        EXPECT_EQ(run.err, "tamblo-sim: standard input: line 1: unknown command '\\xef\\xbf\\xbd" + after + "'\n");
    }
}

// The compact form of the played game, edited, then made into a link.
std::string LinkOf(const std::string& compact)
{
    std::string fragment;
    // LinkFragment returns nothing on success and leaves the link in its second argument.
    EXPECT_EQ(recording::LinkFragment(compact, fragment), std::nullopt);
    return fragment;
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Only the first match is replaced. Without one the text goes back unchanged, since
    // std::string::replace would throw at npos.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string EditedAt(std::string link, std::size_t at)
{
    // Both letters belong to the alphabet and the new one differs from the old, so the damage has
    // to be found in the game and not in the spelling.
    link[at] = link[at] == 'A' ? 'B' : 'A';
    return link;
}

// Sixteen MiB and a byte of one letter deflate to a few kilobytes.
std::string DeflateBomb()
{
    std::string packed;
    EXPECT_EQ(recording::RawDeflated(std::string(recording::MaxLinkedGameBytes + 1, 'a'), packed), std::nullopt);
    return "#replay=" + recording::Base64UrlEncoded(packed);
}

struct BadLink {
    std::string name;
    std::string link;
    std::string expected;  // in the one line of the error
};

TEST(GameLink, ABadLinkIsRefusedInOneLine)
{
    const std::string compact = Simulate({"--compact"}, ReadWhole(TAMBLO_PLAYED_RECORDING)).out;
    const std::string good = LinkOf(compact);
    const std::string cut = "the link is damaged or cut short";
    const std::vector<BadLink> cases = {
        {"cut to its mark", "#replay=", cut + " (it carries no game)"},
        {"cut after a character", good.substr(0, 9), cut + " (it holds characters"},
        {"cut after a few", good.substr(0, 20), cut + " (its game stops partway)"},
        {"cut in its middle", good.substr(0, 8 + (good.size() - 8) / 8 * 4), cut + " (its game stops partway)"},
        {"cut by one character", good.substr(0, good.size() - 1), cut},
        {"a character edited", EditedAt(good, 30), cut},
        {"a character edited near the end", EditedAt(good, good.size() - 5), cut},
        {"a character of no link", "#replay=" + good.substr(8, 10) + "%" + good.substr(19), cut + " (it holds characters"},
        {"padded", good + "==", cut + " (it holds characters"},
        {"more after its game", LinkOf(compact) + "AAAA", cut + " (something follows its game)"},
        {"not base64url", "#replay=hello, world", "not a link to a game"},
        {"no game in it", LinkOf("hello\n"), "the link is damaged (what it carries is not a game)"},
        {"a newer Tamblo's game", LinkOf(Replace(compact, "tamblo-compact 2", "tamblo-compact 3")),
         "in the link: line 1: unknown compact recording version '3' (this program reads versions 1 to 2)"},
        {"a changed tick", LinkOf(Replace(compact, "\n61 2\n", "\n61 4\n")), "in the link: line 4: replay diverged"},
        {"a changed key", LinkOf(Replace(compact, "\n86 k 18\n", "\n86 k 13\n")), "in the link: line "},
        {"a deflate bomb", DeflateBomb(), "the game in the link unpacks to more than 16 MiB"},
    };
    for (const BadLink& bad : cases) {
        for (const LinkGiven& way : WaysToGive) {
            SCOPED_TRACE(bad.name + ", as " + way.name);
            const SimRun run = SimulateGiven(way, {}, bad.link);
            EXPECT_EQ(run.status, 2);
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_TRUE(run.err.starts_with("tamblo-sim: ")) << run.err;
            EXPECT_NE(run.err.find(bad.expected), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
        }
    }
}

TEST(GameLink, ABadRecordingMakesNoLink)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"wait 5\n", "tamblo-sim: standard input: line 1: not a Tamblo recording"},
        {"tamblo-compact 1\nseed 1\n", "tamblo-sim: standard input: line "},
        {"", "tamblo-sim: standard input: line 1: not a Tamblo recording"},
    };
    for (const auto& [input, error] : cases) {
        const SimRun run = Simulate({"--link"}, input);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.starts_with(error)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(Simulate({"--link", "--expand"}).err, "tamblo-sim: '--expand' and '--link' do not go together (try --help)\n");
}

}  // namespace
}  // namespace tamblo::sim
