// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "replay/recording_session.h"
#include "web/saving_recorder.h"
#include "web/web_form.h"
#include "web/web_loop.h"

namespace tamblo::window::web {

// One game on the page, from its start until the player gives the page a
// recording that replays: played live and recorded, so that the page can
// save it; or a recording replayed at its recorded pace, then played live
// from where it stands, recorded as it went.
class PageGame {
public:
    static std::unique_ptr<PageGame> Live(WebLoop& loop);
    // A replay of `bytes` (the file `fileName`, or a link when it has no
    // name), checked before anything plays: nullptr when it is refused, the
    // status line saying why, so that the game being played goes on as it
    // was. Play starts it, once the game before it has gone.
    static std::unique_ptr<PageGame> Replay(std::string bytes, const std::string& fileName);
    void Play(WebLoop& loop);
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    // Whether the player has given the page a recording; until it is
    // refused the game takes no more input.
    bool ReplayAsked() const { return form_->ReplayAsked(); }
    void ReplayRefused() { form_->ReplayRefused(); }

private:
    PageGame() = default;
    void PlayLive(WebLoop& loop);

    RecordingSession session_;
    std::string note_;  // what the status line says as the replay starts
    std::optional<SavingRecorder> saver_;
    std::optional<WebForm> form_;  // last: it plays through all the rest
};

}  // namespace tamblo::window::web
