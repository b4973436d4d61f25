// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "core/cursor_rules.h"
#include "core/event_tap.h"
#include "core/form_host.h"
#include "game/rules.h"

namespace tamblo::window {

class FormCore;

// What the rules see of the game window: its message boxes and the pointer.
class WindowServices final : public PlatformPort {
public:
    WindowServices(FormCore& form, FormHost& host, EventTap* tap) : form_(form), host_(host), tap_(tap) {}
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

    void ShowNotice(std::string_view text) override;
    void HideCursor() override;

    CursorRules::Shape Pointer() const { return cursor_.Current(); }

    // A message box shows the arrow while it is open.
    CursorRules::BoxTicket BoxOpened();
    void BoxClosed(const CursorRules::BoxTicket& ticket);

private:
    void ApplyCursor() { host_.SetPointer(cursor_.Current()); }

    FormCore& form_;
    FormHost& host_;
    EventTap* tap_;
    CursorRules cursor_;
};

}  // namespace tamblo::window
