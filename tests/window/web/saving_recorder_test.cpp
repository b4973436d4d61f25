// SPDX-License-Identifier: MIT
// The page's recorder without the page: it stops at its limit, writes
// nothing more, says so once, and a copy saved then holds everything
// recorded and replays.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "format/event_line.h"
#include "fake_host.h"
#include "core/form_core.h"
#include "bytes/memory_source.h"
#include "replay/replayer.h"
#include "core/virtual_keys.h"
#include "web/saving_recorder.h"
#include "sim_run.h"

namespace tamblo::window::web {
namespace {

using sim::Text;

// The copy as one text, as the page's download joins it.
std::string Saved(const SavingRecorder& saver, const Playfield& pf)
{
    SavingRecorder::Copy copy;
    std::string error;
    EXPECT_TRUE(saver.CopyNow(pf, copy, error)) << error;
    return std::string(copy.recorded) + copy.end;
}

TEST(SavingRecorder, StopsAtItsLimitAndSavesEverythingUpToThere)
{
    constexpr std::size_t Limit = 4096;
    auto saver = std::make_unique<SavingRecorder>(7, Limit);
    int told = 0;
    saver->WhenFull([&told] { ++told; });
    testing::FakeHost host;
    FormCore form(host, saver.get());
    form.Start();
    for (int i = 0; i < 1000 && !saver->Full(); ++i)
        form.TimerFired(2);
    ASSERT_TRUE(saver->Full());
    const std::string atTheLimit = saver->Recorded().Text();
    EXPECT_GE(atTheLimit.size(), Limit);
    EXPECT_LT(atTheLimit.size(), Limit + recording::MaxEventLineLength);
    for (int i = 0; i < 100; ++i)
        form.TimerFired(2);
    EXPECT_EQ(saver->Recorded().Text(), atTheLimit);
    EXPECT_EQ(told, 1);

    const std::string saved = Saved(*saver, form.Field());
    EXPECT_EQ(saved.substr(0, atTheLimit.size()), atTheLimit);
    EXPECT_EQ(saved.find('\n', atTheLimit.size()), saved.size() - 1) << "one end line after it";
    EXPECT_NO_THROW(sim::ReplayedEnd(saved));
}

// A game taken over from a replay saves as it went: saved with the two
// messages the player took over open, it ends before the event that opened
// the first (as a page's game saved with a message open does); saved once
// they are closed and the game has gone on, it ends where the game stands.
// Both replay in the simulator.
TEST(SavingRecorder, AGameTakenOverFromAReplaySavesAsItWent)
{
    const sim::TemporaryFolder folder("page-recorder-follow");
    const std::string copy = folder / "page-follow-copy.recording";
    const std::string nested = Text(TAMBLO_NESTED_RECORDING);
    Replayer replayer(std::make_unique<recording::MemorySource>(nested));
    auto saver = std::make_unique<SavingRecorder>(replayer.Seed());
    replayer.RecordTo(*saver);
    testing::FakeHost host;
    testing::FakeReplayTimer timer;
    FormCore form(host, &replayer);
    form.Start();
    replayer.Start(form, timer);
    SavingRecorder::Copy none;
    std::string error;
    EXPECT_FALSE(saver->CopyNow(form.Field(), none, error)) << "nothing to save while the replay has the game";

    replayer.SeekTo(15000);
    form.KeyDown(vk::Escape);
    ASSERT_TRUE(replayer.Live());
    ASSERT_EQ(host.boxes.size(), 2u);
    const std::string withMessages = Saved(*saver, form.Field());
    std::ofstream(copy, std::ios::binary) << withMessages;
    const std::size_t firstMessage = nested.find(" notice ");
    const std::size_t itsEvent = nested.rfind('\n', nested.rfind('\n', firstMessage) - 1) + 1;
    EXPECT_EQ(withMessages.substr(0, itsEvent), nested.substr(0, itsEvent)) << "the replay's lines, as recorded";
    EXPECT_EQ(sim::Simulate({copy}).status, 0) << sim::Simulate({copy}).err;

    while (!host.boxes.empty())
        form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    for (int i = 0; i < 20; ++i) {
        form.TimerFired(2);
        form.KeyDown(KeyRight);
    }
    EXPECT_EQ(sim::StateWords(sim::ReplayedEnd(Saved(*saver, form.Field()))), sim::StateWords(form.Field()));
}

}  // namespace
}  // namespace tamblo::window::web
