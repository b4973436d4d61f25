// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <vector>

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
// its pointer, driven by WebLoop. FormCore decides everything of the game;
// this class turns the page's queued input into FormCore's calls and does
// what FormCore asks of the platform.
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

    // Plays until the page asks for a replay; the recording's number then
    // (its ReplayFile).
    std::optional<int> Run();

    // FormHost
    void Invalidate(Rect box) override;
    bool StartTimer(int n, int intervalMs) override;
    void StopTimer(int n) override;
    void SetPointer(CursorRules::Shape shape) override;
    void LetGoOfMouse() override;
    void HoldMouse() override;
    bool LeftButtonDown() const override;
    void RunNoticeBox(std::string_view text, bool held) override;
    void DismissInnermostBox() override;
    void ReleaseBoxes() override;
    void ReportError(std::string_view text) override;

    // LoopClient
    void Tick(int n) override;
    void ReplayDue() override;
    void Pump() override;

private:
    struct OpenBox {
        int number;
        bool error;
        bool closed;
    };

    void RunBox(std::string_view text, bool held, bool error);
    void Take(const PageInput& input);
    void TakeGameInput(const PageInput& input);
    void AnswerBox(int number, BoxAnswer answer);
    void Save();
    void Paint();
    void Publish();

    WebLoop& loop_;
    SavingRecorder* saver_;
    Replayer* replayer_ = nullptr;
    std::vector<OpenBox*> boxes_;  // innermost last
    bool dirty_ = true;
    std::optional<int> replayAsked_;
    std::optional<FormCore> core_;  // last: its FormCreate may use all the rest
};

}  // namespace tamblo::window::web
