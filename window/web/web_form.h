// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

#include "core/event_tap.h"
#include "core/form_core.h"
#include "core/form_host.h"
#include "web/loop_client.h"
#include "web/page_input.h"
#include "web/web_loop.h"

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
    // Runs FormCreate. `saver` saves the game so far when the player asks
    // (and is the tap, when no replay is).
    WebForm(WebLoop& loop, EventTap* tap, SavingRecorder& saver);
    ~WebForm();
    WebForm(const WebForm&) = delete;
    WebForm& operator=(const WebForm&) = delete;

    FormCore& Core() { return *core_; }
    void SetReplay(Replayer* replayer) { replayer_ = replayer; }

    // Whether the player gave the page a recording: this game takes no more
    // input until it is told that the recording was refused, and goes on.
    bool ReplayAsked() const { return replayAsked_; }
    void ReplayRefused() { replayAsked_ = false; }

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
    void Save();
    void Share();
    void SteerReplay(const PageInput& input);
    void Paint();
    void TellStrength();

    WebLoop& loop_;
    SavingRecorder& saver_;
    Replayer* replayer_ = nullptr;
    bool dirty_ = true;
    int shownStrength_ = -1;  // what the page's description says, told again only when the bar changes
    bool replayAsked_ = false;
    std::optional<FormCore> core_;  // last: its FormCreate may use all the rest
};

}  // namespace tamblo::window::web
