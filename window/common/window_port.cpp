// SPDX-License-Identifier: MIT
#include "window_port.h"

#include <chrono>

#include "form_core.h"
#include "window_definition.h"

namespace tamblo::window {

std::int32_t WindowPort::ClientWidth() const
{
    return window::ClientWidth;
}

std::int32_t WindowPort::ClientHeight() const
{
    return window::ClientHeight;
}

// The box runs its own event loop: the game's timers go on firing while it
// is open, and one of them may open another box over it.
void WindowPort::ShowNotice(std::string_view text)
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

WindowPort::OpenBox::OpenBox(WindowPort& port) : port_(port), ticket_(port.cursor_.BoxOpened())
{
    port_.ApplyCursor();
    ++port_.openNotices_;
}

WindowPort::OpenBox::~OpenBox()
{
    --port_.openNotices_;
    port_.cursor_.BoxClosed(ticket_);
    port_.ApplyCursor();
}

void WindowPort::SeedRandom()
{
    if (const auto seed = tap_ ? tap_->Seed() : std::nullopt) {
        random_.Seed(*seed);
        return;
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    random_.Seed(static_cast<std::uint32_t>(now));
}

void WindowPort::HideCursor()
{
    cursor_.Hide();
    ApplyCursor();
}

}  // namespace tamblo::window
