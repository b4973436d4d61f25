// SPDX-License-Identifier: MIT
#include "web/page_game.h"

#include <utility>

#include "format/decimal_number.h"
#include "web/page.h"
#include "replay/replayer.h"
#include "core/replay_words.h"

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

}  // namespace

std::unique_ptr<PageGame> PageGame::Live(WebLoop& loop)
{
    std::unique_ptr<PageGame> game(new PageGame);
    game->PlayLive(loop);
    return game;
}

std::unique_ptr<PageGame> PageGame::Replay(std::string bytes, const std::string& fileName)
{
    std::unique_ptr<PageGame> game(new PageGame);
    std::string note;
    const auto error = game->session_.OpenReplayBytes(std::move(bytes), fileName, note);
    if (error || !game->session_.Replay()) {
        const std::string& technical = error ? *error : note;
        page::Log(technical.c_str());
        page::Status(ReplayRefusal(fileName, technical).c_str());
        return nullptr;
    }
    if (!note.empty())
        page::Log(note.c_str());
    game->note_ = ReplayingStatus(fileName, note);
    return game;
}

// Recorded in the page's memory.
void PageGame::PlayLive(WebLoop& loop)
{
    saver_.emplace(SeedAsked());
    saver_->WhenFull([] {
        page::Status(("The recording has stopped at its limit of " + std::to_string(SavingRecorder::MaxBytes >> 20)
                      + " MiB: Save gives the game up to there.").c_str());
    });
    page::SetSaving(true);
    form_.emplace(loop, &*saver_, *saver_);
}

// The game the player takes over is recorded as it went, the replay's part
// up to there first: Save and Share give it then.
void PageGame::Play(WebLoop& loop)
{
    Replayer& replay = *session_.Replay();
    page::Status(note_.c_str());
    session_.WhenNoted([](const std::string& late) { page::Status(late.c_str()); });
    saver_.emplace(replay.Seed());
    replay.RecordTo(*saver_);
    page::SetSaving(false, "Saving starts once you take the game over from the replay.");
    WebForm& form = form_.emplace(loop, session_.Tap(), *saver_);
    form.SetReplay(&replay);
    replay.WhenLive([&form] {
        page::PublishReplayEnd(form.Core().Field());
        page::Status(std::string(ReplayEnded).c_str());
        page::SetSaving(true);
    });
    session_.Started(form.Core(), form.Core().Clock());
}

}  // namespace tamblo::window::web
