// SPDX-License-Identifier: MIT
// How long a game's link grows: games played with random input at a
// person's pace on the rules' own clock (as the page's timers keep it, so
// that every tick is foretold), for 1, 5 and 30 minutes, a few seeds each.
// Prints the whole recording, its compact form, the deflated stream and the
// link with a page's address, and what the compact form's lines are; asserts
// nothing. The goal: a one-minute game's link under 2,000 characters.
#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "compact/compaction.h"
#include "link/game_link.h"
#include "bytes/memory_source.h"
#include "random_game.h"
#include "format/recording_reader.h"
#include "bytes/string_sink.h"

namespace {

constexpr std::string_view PageAddress = "https://example.org/tamblo/";

std::string Compacted(const std::string& whole)
{
    tamblo::recording::MemorySource in(whole);
    tamblo::recording::RecordingReader reader(in);
    tamblo::recording::StringSink compact;
    tamblo::recording::Compaction(reader, compact).Run();
    return compact.Text();
}

// What a compact line is: a run of foretold ticks (r), a key (k, an arrow's
// short form included), a press (p), a move (m, "D X Y"), a dismissal (x), a
// tick off the clock... and the bytes each kind takes; only the kinds of 2 %
// of the bytes or more.
void PrintLineKinds(const std::string& compact)
{
    std::map<std::string, std::pair<long, long>> kinds;  // lines, bytes
    std::size_t at = 0;
    while (at < compact.size()) {
        const std::size_t end = compact.find('\n', at);
        const std::string_view line(compact.data() + at, (end == std::string::npos ? compact.size() : end) - at);
        std::string kind(line.substr(0, line.find(' ')));
        std::string_view rest;
        if (!kind.empty() && kind.find_first_not_of("0123456789") == std::string::npos) {
            rest = line.substr(std::min(line.size(), kind.size() + 1));
            kind = rest.substr(0, rest.find(' '));
        }
        if (!kind.empty() && kind.find_first_not_of("-0123456789") == std::string::npos)
            kind = rest.find(' ') == std::string_view::npos ? "(a tick)" : "m";  // "D N" or "D X Y"
        if (kind == "<" || kind == ">" || kind == "^" || kind == "v")
            kind = "k";
        auto& [lines, bytes] = kinds[kind];
        ++lines;
        bytes += static_cast<long>(line.size() + 1);
        at = end == std::string::npos ? compact.size() : end + 1;
    }
    for (const auto& [kind, count] : kinds)
        if (count.second * 50 >= static_cast<long>(compact.size()))  // 2 % or more
            std::printf("      %-8s %6ld lines %8ld bytes\n", kind.c_str(), count.first, count.second);
}

void Measure(int minutes, std::uint32_t seed, bool details)
{
    const std::string whole = tamblo::sim::RandomGame(seed, false).Play(minutes * 60'000LL);
    const std::string compact = Compacted(whole);
    std::string fragment;
    if (const auto error = tamblo::recording::LinkFragment(compact, fragment)) {
        std::printf("link_length: %s\n", error->c_str());
        return;
    }
    const std::size_t packed = (fragment.size() - tamblo::recording::LinkMark.size()) * 3 / 4;
    std::printf("%3d min  seed %2u  whole %9zu  compact %7zu  deflated %6zu  link %7zu characters\n", minutes,
                seed, whole.size(), compact.size(), packed, PageAddress.size() + fragment.size());
    if (details)
        PrintLineKinds(compact);
}

}  // namespace

int main()
{
    std::printf("Links to games of random input at a person's pace (a page address of %zu characters)\n",
                PageAddress.size());
    for (const int minutes : {1, 5, 30})
        for (std::uint32_t seed = 1; seed <= 5; ++seed)
            Measure(minutes, seed, seed == 1);
    return 0;
}
