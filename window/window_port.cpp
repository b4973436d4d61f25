// SPDX-License-Identifier: MIT
#include "window_port.h"

#include <chrono>

#include "main.h"
#include "notice_box.h"

namespace tamblo::window {

std::int32_t WindowPort::ClientWidth() const
{
    return form_.width();
}

std::int32_t WindowPort::ClientHeight() const
{
    return form_.height();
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
        RunBox(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    if (openNotices_ == 0)
        form_.NoticeClosed();
    if (tap_)
        tap_->NoticeClosed();
}

// A replay holds the box, so that only the recording closes it.
void WindowPort::RunBox(const QString& text)
{
    NoticeBox box(text, &form_);
    box.SetHeld(tap_ && tap_->Drives());
    boxes_.push_back(&box);
    try {
        box.exec();
    } catch (...) {
        boxes_.pop_back();
        throw;
    }
    boxes_.pop_back();
}

void WindowPort::DismissInnermostNotice()
{
    if (!boxes_.empty())
        boxes_.back()->Dismiss();
}

void WindowPort::ReleaseNotices()
{
    for (NoticeBox* box : boxes_)
        box->SetHeld(false);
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

void WindowPort::ApplyCursor()
{
    form_.setCursor(cursor_.Current() == CursorRules::Shape::Hidden ? Qt::BlankCursor : Qt::ArrowCursor);
}

}  // namespace tamblo::window
