// SPDX-License-Identifier: MIT
#include "core/window_services.h"

#include "core/form_core.h"
#include "core/window_definition.h"

namespace tamblo::window {

// The box opens and this returns at once: the game's timers go on firing
// while it is open, and one of them may open another box over it. The tap
// hears of it first, and may refuse it (a replay that expected another).
void WindowServices::ShowNotice(std::string_view text)
{
    if (tap_)
        tap_->NoticeOpening(text);
    form_.OpenNotice(text);
}

CursorRules::BoxTicket WindowServices::BoxOpened()
{
    const CursorRules::BoxTicket ticket = cursor_.BoxOpened();
    ApplyCursor();
    return ticket;
}

void WindowServices::BoxClosed(const CursorRules::BoxTicket& ticket)
{
    cursor_.BoxClosed(ticket);
    ApplyCursor();
}

void WindowServices::HideCursor()
{
    cursor_.Hide();
    ApplyCursor();
}

}  // namespace tamblo::window
