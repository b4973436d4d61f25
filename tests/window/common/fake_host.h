// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/form_core.h"
#include "core/form_host.h"
#include "core/replay_timer.h"

namespace tamblo::window::testing {

// A platform that does only what the window core asks and notes it down: the
// rectangles to repaint, the alarm, the pointer, the boxes open. Its clock
// stands still until the test moves it (RunUntil).
class FakeHost : public FormHost {
public:
    struct ShownBox {
        BoxId id;
        BoxKind kind;
        std::string text;
        bool held;
    };

    std::vector<Rect> invalidated;
    std::int64_t now = 0;
    std::optional<std::int64_t> alarm;  // when the core asked to be called
    int alarmsSet = 0;
    bool refuseTimers = false;
    const FormCore* core = nullptr;  // whose clock Running reads
    CursorRules::Shape pointer = CursorRules::Shape::Arrow;
    std::vector<std::string> calls;
    std::vector<std::string> errors;  // every error box opened
    bool leftDown = false;
    std::vector<ShownBox> boxes;  // open, innermost last
    std::function<void(FakeHost&)> afterOpen;  // each time a box has opened

    void Invalidate(Rect rect) override { invalidated.push_back(rect); }
    std::int64_t NowMs() const override { return now; }
    bool SetAlarm(std::int64_t atMs) override
    {
        if (refuseTimers)
            return false;
        alarm = atMs;
        ++alarmsSet;
        return true;
    }
    void CancelAlarm() override { alarm.reset(); }
    // Whether the game's clock runs timer n.
    bool Running(int n) const { return core && core->Clock().Running(n); }
    // The clock moves on to `ms`, ringing the core's alarm each time it falls
    // due on the way, late by `lateMs` each time.
    void RunUntil(FormCore& form, std::int64_t ms, std::int64_t lateMs = 0)
    {
        while (alarm && *alarm + lateMs <= ms) {
            now = std::max(now, *alarm + lateMs);
            alarm.reset();
            form.AlarmRang(now);
        }
        now = std::max(now, ms);
    }
    void SetPointer(CursorRules::Shape shape) override { pointer = shape; }
    void LetGoOfMouse() override { calls.push_back("LetGoOfMouse"); }
    void HoldMouse() override { calls.push_back("HoldMouse"); }
    bool LeftButtonDown() const override { return leftDown; }
    void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held) override
    {
        calls.push_back("box " + std::string(text) + (held ? " (held)" : ""));
        boxes.push_back({id, kind, std::string(text), held});
        if (kind == BoxKind::Error)
            errors.emplace_back(text);
        if (afterOpen)
            afterOpen(*this);
    }
    void CloseBox(BoxId id) override
    {
        std::erase_if(boxes, [id](const ShownBox& box) { return box.id == id; });
    }
    void SetBoxHeld(BoxId id, bool held) override
    {
        for (ShownBox& box : boxes)
            if (box.id == id)
                box.held = held;
    }
    void ShowReplay(const ReplayView& view) override { replay = view; }
    ReplayView replay;  // what the replay showed last

    BoxId Innermost() const { return boxes.empty() ? 0 : boxes.back().id; }
    std::vector<bool> Held() const
    {
        std::vector<bool> held;
        for (const ShownBox& box : boxes)
            held.push_back(box.held);
        return held;
    }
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
