// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "cursor_rules.h"
#include "event_tap.h"
#include "form_host.h"
#include "rules.h"

namespace tamblo::window {

class FormCore;

// What the rules see of the game window: its client size, message boxes,
// random numbers and the pointer.
class WindowServices final : public PlatformPort {
public:
    WindowServices(FormCore& form, FormHost& host, EventTap* tap) : form_(form), host_(host), tap_(tap) {}
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

    std::int32_t ClientWidth() const override;
    std::int32_t ClientHeight() const override;
    void ShowNotice(std::string_view text) override;
    void SeedRandom() override;
    std::int32_t RandomBelow(std::int32_t n) override { return random_.Below(n); }
    void HideCursor() override;

    // How many message boxes are open right now.
    int OpenNotices() const { return openNotices_; }
    CursorRules::Shape Pointer() const { return cursor_.Current(); }

    // A replay closes the message boxes itself, and hands them back to the
    // player when it ends.
    void DismissInnermostNotice() { host_.DismissInnermostBox(); }
    void ReleaseNotices() { host_.ReleaseBoxes(); }

private:
    // One open box: counted, and the pointer shown, until it goes, whichever
    // way it goes (closed, or an exception passing through its event loop).
    class OpenBox {
    public:
        explicit OpenBox(WindowServices& services);
        ~OpenBox();
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

    private:
        WindowServices& services_;
        CursorRules::BoxTicket ticket_;
    };

    void ApplyCursor() { host_.SetPointer(cursor_.Current()); }

    FormCore& form_;
    FormHost& host_;
    EventTap* tap_;
    CursorRules cursor_;
    RandomGenerator random_;
    int openNotices_ = 0;
};

}  // namespace tamblo::window
