// SPDX-License-Identifier: MIT
// Start-up on a web page: the game is played live and recorded, so that the
// page can save it; when the player gives the page a recording, the game
// being played ends and the recording replays, then goes on live.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "decimal_number.h"
#include "page.h"
#include "program_options.h"
#include "recording_session.h"
#include "replayer.h"
#include "saving_recorder.h"
#include "state_words.h"
#include "web_form.h"
#include "web_loop.h"

namespace {

using namespace tamblo::window;
using namespace tamblo::window::web;

// ?seed=N seeds the game as tamblo-sim's --seed does, read by the same
// parser; otherwise, or when N is no such number, the clock does, and the
// status line says why.
std::optional<std::uint32_t> SeedAsked()
{
    const auto typed = page::QueryText("seed");
    if (!typed)
        return std::nullopt;
    std::string refusal;
    const auto seed = tamblo::recording::ReadAddressSeed(*typed, refusal);
    if (!seed)
        page::Status(refusal.c_str());
    return seed;
}

// A live game, recorded in the page's memory; it ends when the player asks
// for a replay: the recording's number.
std::optional<int> PlayLive(WebLoop& loop)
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

// The file of a recording to replay goes when the game that replayed it ends:
// when the player gives the page another recording.
class ReplayFileUse {
public:
    explicit ReplayFileUse(int n) : path_(ReplayFile(n)) {}
    ~ReplayFileUse() { std::remove(path_.c_str()); }
    ReplayFileUse(const ReplayFileUse&) = delete;
    ReplayFileUse& operator=(const ReplayFileUse&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Recording n at its recorded pace, then the game live from where it stands
// (not recorded: it did not start here).
std::optional<int> Replay(WebLoop& loop, int n)
{
    const ReplayFileUse file(n);
    RecordingSession session;
    std::string note;
    if (const auto error = session.Open("", file.Path(), note)) {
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
        std::optional<int> replay;
        for (;;) {
            loop.Resume();
            replay = replay ? Replay(loop, *replay) : PlayLive(loop);
        }
    } catch (const std::exception& error) {
        page::ShowFailure(error.what());
        return 1;
    }
}
