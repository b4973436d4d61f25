// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "recording_session.h"
#include "saving_recorder.h"
#include "web_form.h"
#include "web_loop.h"

namespace tamblo::window::web {

// One game on the page, from its start until the player gives the page a
// recording: played live and recorded, so that the page can save it; or a
// recording replayed at its recorded pace, then played live from where it
// stands (not recorded: it did not start here).
class PageGame {
public:
    static std::unique_ptr<PageGame> Live(WebLoop& loop);
    // Recording n (at ReplayFile(n)); a live game when it cannot be read,
    // the status line saying why. Its file goes with the game.
    static std::unique_ptr<PageGame> Replay(WebLoop& loop, int n);
    ~PageGame();
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    // The recording to replay next, once the player has given one: this
    // game is over.
    std::optional<int> ReplayAsked() const { return form_->ReplayAsked(); }

private:
    PageGame() = default;
    void PlayLive(WebLoop& loop);
    void PlayReplay(WebLoop& loop);

    std::unique_ptr<SavingRecorder> saver_;
    RecordingSession session_;
    std::string replayFile_;
    std::optional<WebForm> form_;  // last: it plays through all the rest
};

}  // namespace tamblo::window::web
