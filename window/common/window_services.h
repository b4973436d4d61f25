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

// What the rules see of the game window: its message boxes, random numbers
// and the pointer.
class WindowServices final : public PlatformPort {
public:
    WindowServices(FormCore& form, FormHost& host, EventTap* tap) : form_(form), host_(host), tap_(tap) {}
    WindowServices(const WindowServices&) = delete;
    WindowServices& operator=(const WindowServices&) = delete;

    void ShowNotice(std::string_view text) override;
    void SeedRandom() override;
    std::int32_t RandomBelow(std::int32_t n) override { return random_.Below(n); }
    void HideCursor() override;

    // The game's random numbers, which a replay's copy brings back.
    RandomGenerator& Random() { return random_; }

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
    RandomGenerator random_;
};

}  // namespace tamblo::window
