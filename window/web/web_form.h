// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "event_tap.h"
#include "form_core.h"
#include "form_host.h"
#include "loop_client.h"
#include "page_input.h"
#include "web_loop.h"

namespace tamblo::window {
class Replayer;
}

namespace tamblo::window::web {

class SavingRecorder;

// The game window on a web page: the page's canvas, its <dialog> boxes and
// its pointer, driven by WebLoop. FormCore decides everything of the game,
// its boxes included; this class turns the page's queued input into
// FormCore's calls and does what FormCore asks of the platform.
class WebForm final : public FormHost, public LoopClient {
public:
    // Runs FormCreate. `saver`, when given, is also the tap, and saves the
    // game so far when the player asks.
    WebForm(WebLoop& loop, EventTap* tap, SavingRecorder* saver);
    ~WebForm();
    WebForm(const WebForm&) = delete;
    WebForm& operator=(const WebForm&) = delete;

    FormCore& Core() { return *core_; }
    void SetReplay(Replayer* replayer) { replayer_ = replayer; }

    // The recording the player gave the page (its ReplayFile number), once
    // asked for: this game is over, and takes no more input.
    std::optional<int> ReplayAsked() const { return replayAsked_; }

    // FormHost
    void Invalidate(Rect rect) override;
    std::int64_t NowMs() const override { return WebLoop::NowMs(); }
    bool SetAlarm(std::int64_t atMs) override;
    void CancelAlarm() override { loop_.CancelAlarm(); }
    void SetPointer(CursorRules::Shape shape) override;
    void LetGoOfMouse() override;
    void HoldMouse() override;
    bool LeftButtonDown() const override;
    void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held) override;
    void CloseBox(BoxId id) override;
    void SetBoxHeld(BoxId id, bool held) override;
    void ShowReplay(const ReplayView& view) override;

    // LoopClient
    int AlarmRang(std::int64_t nowMs) override { return core_->AlarmRang(nowMs); }
    void Pump() override;

private:
    void Take(const PageInput& input);
    void AskReplay(int n);
    void Save();
    void Share();
    void SteerReplay(const PageInput& input);
    void Paint();
    void TellStrength();

    WebLoop& loop_;
    SavingRecorder* saver_;
    Replayer* replayer_ = nullptr;
    bool dirty_ = true;
    int shownStrength_ = -1;  // what the page's description says, told again only when the bar changes
    std::optional<int> replayAsked_;
    std::optional<FormCore> core_;  // last: its FormCreate may use all the rest
};

}  // namespace tamblo::window::web
