// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "form_host.h"
#include "replay_timer.h"

namespace tamblo::window::testing {

// A platform that does only what the window core asks and notes it down: the
// rectangles to repaint, the timers running, the pointer, the boxes. A box
// "runs" `whileBoxOpen` in place of the platform's nested event loop.
class FakeHost : public FormHost {
public:
    std::vector<Rect> invalidated;
    std::array<int, 5> timerInterval{};  // 0: stopped
    bool refuseTimers = false;
    CursorRules::Shape pointer = CursorRules::Shape::Arrow;
    std::vector<std::string> calls;
    std::vector<std::string> errors;
    bool leftDown = false;
    int boxesOpen = 0;
    std::vector<bool> heldBoxes;    // innermost last
    std::vector<bool> closedBoxes;  // told to close, innermost last
    std::function<void(FakeHost&)> whileBoxOpen;

    void Invalidate(Rect box) override { invalidated.push_back(box); }
    bool StartTimer(int n, int intervalMs) override
    {
        if (refuseTimers)
            return false;
        timerInterval[static_cast<std::size_t>(n - 1)] = intervalMs;
        return true;
    }
    void StopTimer(int n) override { timerInterval[static_cast<std::size_t>(n - 1)] = 0; }
    bool Running(int n) const { return timerInterval[static_cast<std::size_t>(n - 1)] != 0; }
    void SetPointer(CursorRules::Shape shape) override { pointer = shape; }
    void LetGoOfMouse() override { calls.push_back("LetGoOfMouse"); }
    void HoldMouse() override { calls.push_back("HoldMouse"); }
    bool LeftButtonDown() const override { return leftDown; }
    void RunNoticeBox(std::string_view text, bool held) override
    {
        calls.push_back("box " + std::string(text) + (held ? " (held)" : ""));
        ++boxesOpen;
        heldBoxes.push_back(held);
        closedBoxes.push_back(false);
        if (whileBoxOpen)
            whileBoxOpen(*this);
        closedBoxes.pop_back();
        heldBoxes.pop_back();
        --boxesOpen;
    }
    void DismissInnermostBox() override
    {
        if (!closedBoxes.empty())
            closedBoxes.back() = true;
    }
    void ReleaseBoxes() override
    {
        for (std::size_t i = 0; i < heldBoxes.size(); ++i)
            heldBoxes[i] = false;
    }
    void ReportError(std::string_view text) override { errors.emplace_back(text); }
};

// A replay's call back under a clock the test moves.
class FakeReplayTimer : public ReplayTimer {
public:
    std::int64_t now = 0;
    std::int64_t due = -1;  // -1: nothing pending

    void CallBackIn(std::int64_t ms) override { due = now + ms; }
    void CancelCallBack() override { due = -1; }
    std::int64_t NowMs() const override { return now; }
};

}  // namespace tamblo::window::testing
