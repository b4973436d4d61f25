// SPDX-License-Identifier: MIT
#include "page_game.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "decimal_number.h"
#include "page.h"
#include "quoted.h"
#include "replayer.h"

namespace tamblo::window::web {
namespace {

// ?seed=N seeds the game as tamblo-sim's --seed does, read by the same
// parser; otherwise, or when N is no such number, the clock does, and the
// status line says why.
std::optional<std::uint32_t> SeedAsked()
{
    const auto typed = page::QueryText("seed");
    if (!typed)
        return std::nullopt;
    std::string refusal;
    const auto seed = recording::ReadAddressSeed(*typed, refusal);
    if (!seed)
        page::Status(refusal.c_str());
    return seed;
}

// What the page's lines call the recording: the player's file by its name,
// a link as a link, never the file the page keeps it in.
std::string ReplayName(const std::string& replayFile)
{
    std::ifstream file(replayFile + ReplayNameSuffix, std::ios::binary);
    const std::string name((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return name.empty() ? "the link" : recording::Quoted(name);
}

}  // namespace

std::unique_ptr<PageGame> PageGame::Live(WebLoop& loop)
{
    std::unique_ptr<PageGame> game(new PageGame);
    game->PlayLive(loop);
    return game;
}

std::unique_ptr<PageGame> PageGame::Replay(WebLoop& loop, int n)
{
    std::unique_ptr<PageGame> game(new PageGame);
    game->replayFile_ = ReplayFile(n);
    game->PlayReplay(loop);
    return game;
}

PageGame::~PageGame()
{
    form_.reset();
    if (!replayFile_.empty()) {
        std::remove(replayFile_.c_str());
        std::remove((replayFile_ + ReplayNameSuffix).c_str());
    }
}

// Recorded in the page's memory.
void PageGame::PlayLive(WebLoop& loop)
{
    std::string error;
    saver_ = SavingRecorder::Open(RecordPath, error, SeedAsked());
    if (!saver_)
        page::Status(("the game is not recorded: " + error).c_str());
    else
        saver_->WhenFull([] {
            page::Status(("the recording has stopped at its limit of "
                          + std::to_string(SavingRecorder::MaxBytes >> 20)
                          + " MiB: Save gives the game up to there").c_str());
        });
    page::SetSaving(saver_ != nullptr, "Saving is off: this game is not being recorded.");
    form_.emplace(loop, saver_.get(), saver_.get());
}

void PageGame::PlayReplay(WebLoop& loop)
{
    session_.CallReplay(ReplayName(replayFile_));
    session_.WhenNoted([](const std::string& late) { page::Status(late.c_str()); });
    std::string note;
    if (const auto error = session_.Open("", replayFile_, note)) {
        page::Status(error->c_str());
        PlayLive(loop);
        return;
    }
    page::Status(note.empty() ? "replaying" : note.c_str());
    // The game the player takes over is recorded as it went, the replay's
    // part up to there first: Save and Share give it then.
    std::string error;
    saver_ = SavingRecorder::Open(RecordPath, error, session_.Replay()->Seed());
    if (saver_)
        session_.Replay()->RecordTo(*saver_);
    page::SetSaving(false, "Saving starts once you take the game over from the replay.");
    WebForm& form = form_.emplace(loop, session_.Tap(), saver_.get());
    form.SetReplay(session_.Replay());
    const bool saving = saver_ != nullptr;
    session_.Replay()->WhenLive([&form, saving] {
        page::PublishReplayEnd(form.Core().Field());
        page::Status("the replay has ended: the game goes on live");
        page::SetSaving(saving, "Saving is off: this game is not being recorded.");
    });
    session_.Started(form.Core(), loop);
}

}  // namespace tamblo::window::web
