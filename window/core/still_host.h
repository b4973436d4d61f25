// SPDX-License-Identifier: MIT
#pragma once

#include "core/form_host.h"

namespace tamblo::window {

// A window that shows nothing and never ticks: enough for the core to lay
// out a game, or to replay one, without a platform.
class StillHost final : public FormHost {
public:
    void Invalidate(Rect) override {}
    std::int64_t NowMs() const override { return 0; }
    bool SetAlarm(std::int64_t) override { return true; }
    void CancelAlarm() override {}
    void SetPointer(CursorRules::Shape) override {}
    void LetGoOfMouse() override {}
    void HoldMouse() override {}
    bool LeftButtonDown() const override { return false; }
    void OpenBox(BoxId, BoxKind, std::string_view, bool) override {}
    void CloseBox(BoxId) override {}
    void SetBoxHeld(BoxId, bool) override {}
    void ShowReplay(const ReplayView&) override {}
};

}  // namespace tamblo::window
