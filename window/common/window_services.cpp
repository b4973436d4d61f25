// SPDX-License-Identifier: MIT
#include "window_services.h"

#include <chrono>

#include "form_core.h"
#include "window_definition.h"

namespace tamblo::window {

std::int32_t WindowServices::ClientWidth() const
{
    return window::ClientWidth;
}

std::int32_t WindowServices::ClientHeight() const
{
    return window::ClientHeight;
}

// The box runs its own event loop: the game's timers go on firing while it
// is open, and one of them may open another box over it.
void WindowServices::ShowNotice(std::string_view text)
{
    if (tap_)
        tap_->NoticeOpening(text);
    form_.PrepareForNotice();
    {
        const OpenBox open(*this);
        host_.RunNoticeBox(text, form_.BoxesHeld());
    }
    if (openNotices_ == 0)
        form_.NoticeClosed();
    if (tap_)
        tap_->NoticeClosed();
}

WindowServices::OpenBox::OpenBox(WindowServices& services) : services_(services), ticket_(services.cursor_.BoxOpened())
{
    services_.ApplyCursor();
    ++services_.openNotices_;
}

WindowServices::OpenBox::~OpenBox()
{
    --services_.openNotices_;
    services_.cursor_.BoxClosed(ticket_);
    services_.ApplyCursor();
}

void WindowServices::SeedRandom()
{
    if (const auto seed = tap_ ? tap_->Seed() : std::nullopt) {
        random_.Seed(*seed);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    random_.Seed(static_cast<std::uint32_t>(now));
}

void WindowServices::HideCursor()
{
    cursor_.Hide();
    ApplyCursor();
}

}  // namespace tamblo::window
