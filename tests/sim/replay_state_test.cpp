// SPDX-License-Identifier: MIT
// A game's whole state is a value: a replay copied at any moment, messages
// open or not, goes on from the copy exactly as the original goes on.
#include <gtest/gtest.h>

#include "bytes/memory_source.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "sim_run.h"
#include "bytes/string_sink.h"

namespace tamblo::sim {
namespace {

// What a replay of `text` prints from `from` on, started afresh from the copy.
std::string GoOnFrom(const std::string& text, const ReplayState& from)
{
    recording::MemorySource in(text);
    recording::RecordingReader reader(in);
    recording::StringSink out;
    RecordingReplay replay(reader, out, from);
    replay.Run();
    return out.Text();
}

struct Copies {
    int taken = 0;
    int underTwoMessages = 0;
};

// Steps the whole recording; at every `every`th line, and at every line while
// two messages are open, copies the state and checks that the copy prints
// what the original prints from there on.
Copies CheckCopies(const std::string& text, int every)
{
    recording::MemorySource in(text);
    recording::RecordingReader reader(in);
    recording::StringSink out;
    RecordingReplay replay(reader, out);
    struct Copy {
        ReplayState state;
        std::size_t printed;
    };
    std::vector<Copy> copies;
    Copies counted;
    for (int line = 1; replay.Step(); ++line) {
        const int open = replay.Field().OpenNotices.Open();
        if (line % every != 0 && open != 2)
            continue;
        copies.push_back({replay.State(), out.Text().size()});
        ++counted.taken;
        counted.underTwoMessages += open == 2 ? 1 : 0;
    }
    for (const Copy& copy : copies)
        EXPECT_EQ(GoOnFrom(text, copy.state), out.Text().substr(copy.printed))
            << "from line " << copy.state.eventsRead << " on, " << copy.state.game.pf.OpenNotices.Open() << " open";
    return counted;
}

TEST(ReplayState, ACopyUnderTwoOpenMessagesGoesOnAsTheOriginal)
{
    const Copies copies = CheckCopies(Text(TAMBLO_NESTED_RECORDING), 25);
    EXPECT_GT(copies.underTwoMessages, 100);
    EXPECT_GT(copies.taken, copies.underTwoMessages);
}

TEST(ReplayState, ACopyAnywhereInAWonGameGoesOnAsTheOriginal)
{
    const Copies copies = CheckCopies(Text(TAMBLO_PLAYED_RECORDING), 97);
    EXPECT_GT(copies.taken, 20);
}

}  // namespace
}  // namespace tamblo::sim
