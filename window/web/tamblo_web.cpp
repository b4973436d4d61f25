// SPDX-License-Identifier: MIT
// Start-up on a web page: the game is played live and recorded, so that the
// page can save it; when the player gives the page a recording, the game
// being played ends and the recording replays, then goes on live.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "page.h"
#include "recording_session.h"
#include "replayer.h"
#include "saving_recorder.h"
#include "state_words.h"
#include "web_form.h"
#include "web_loop.h"

namespace {

using namespace tamblo::window;
using namespace tamblo::window::web;

// ?seed=N seeds the game as tamblo-sim's --seed does; otherwise the clock does.
std::optional<std::uint32_t> SeedAsked()
{
    const auto seed = page::Option("seed");
    if (!seed || *seed < 0 || *seed > 4294967295.0)
        return std::nullopt;
    return static_cast<std::uint32_t>(*seed);
}

// A live game, recorded in the page's memory; true when it ended because the
// player asked for a replay.
bool PlayLive(WebLoop& loop)
{
    std::string error;
    const auto saver = SavingRecorder::Open(RecordPath, error, SeedAsked());
    if (!saver)
        page::Status(("the game is not recorded: " + error).c_str());
    else
        saver->WhenFull([] {
            page::Status(("the recording has stopped at its limit of "
                          + std::to_string(SavingRecorder::MaxBytes >> 20)
                          + " MiB: Save gives the game up to there").c_str());
        });
    page::SetSaving(saver != nullptr);
    WebForm form(loop, saver.get(), saver.get());
    return form.Run();
}

void PublishEnd(const tamblo::Playfield& pf)
{
    char words[tamblo::recording::MaxStateWordsLength + 1];
    words[tamblo::recording::FormatStateWords(words, pf)] = '\0';
    page::PublishReplayEnd(words);
}

// The recording at ReplayPath at its recorded pace, then the game live from
// where it stands (not recorded: it did not start here).
bool Replay(WebLoop& loop)
{
    RecordingSession session;
    std::string note;
    if (const auto error = session.Open("", ReplayPath, note)) {
        page::Status(error->c_str());
        return PlayLive(loop);
    }
    page::Status(note.empty() ? "replaying" : note.c_str());
    page::SetSaving(false);
    WebForm form(loop, session.Tap(), nullptr);
    form.SetReplay(session.Replay());
    session.Replay()->WhenLive([&form] {
        PublishEnd(form.Core().Field());
        page::Status("the replay has ended: the game goes on live");
    });
    session.Started(form.Core(), loop);
    return form.Run();
}

}  // namespace

int main()
{
    try {
        const double speed = page::Option("replay-speed").value_or(1);
        WebLoop loop(speed > 0 ? speed : 1);
        bool replay = false;
        for (;;) {
            loop.Resume();
            replay = replay ? Replay(loop) : PlayLive(loop);
        }
    } catch (const std::exception& error) {
        page::ShowFailure(error.what());
        return 1;
    }
}
