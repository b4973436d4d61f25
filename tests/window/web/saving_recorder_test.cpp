// SPDX-License-Identifier: MIT
// The page's recorder without the page: it stops at its limit, writes
// nothing more, says so once, and a copy saved then holds everything
// recorded and replays.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "event_line.h"
#include "fake_host.h"
#include "form_core.h"
#include "saving_recorder.h"
#include "sim_run.h"

namespace tamblo::window::web {
namespace {

using sim::Text;

TEST(SavingRecorder, StopsAtItsLimitAndSavesEverythingUpToThere)
{
    constexpr std::size_t Limit = 4096;
    const std::string path = ::testing::TempDir() + "page.recording";
    const std::string copy = ::testing::TempDir() + "page-copy.recording";
    std::string error;
    auto saver = SavingRecorder::Open(path, error, 7, Limit);
    ASSERT_NE(saver, nullptr) << error;
    int told = 0;
    saver->WhenFull([&told] { ++told; });
    testing::FakeHost host;
    FormCore form(host, saver.get());
    form.Start();
    for (int i = 0; i < 1000 && !saver->Full(); ++i)
        form.TimerFired(2);
    ASSERT_TRUE(saver->Full());
    const std::string atTheLimit = Text(path);
    EXPECT_GE(atTheLimit.size(), Limit);
    EXPECT_LT(atTheLimit.size(), Limit + recording::MaxEventLineLength);
    for (int i = 0; i < 100; ++i)
        form.TimerFired(2);
    EXPECT_EQ(Text(path), atTheLimit);
    EXPECT_EQ(told, 1);

    ASSERT_TRUE(saver->SaveTo(copy, form.Field(), error)) << error;
    const std::string saved = Text(copy);
    EXPECT_EQ(saved.substr(0, atTheLimit.size()), atTheLimit);
    EXPECT_EQ(saved.find('\n', atTheLimit.size()), saved.size() - 1) << "one end line after it";
    EXPECT_NO_THROW(sim::ReplayedEnd(saved));
    std::remove(path.c_str());
    std::remove(copy.c_str());
}

}  // namespace
}  // namespace tamblo::window::web
