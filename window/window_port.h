// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <vector>

#include "cursor_rules.h"
#include "event_tap.h"
#include "rules.h"

class TForm1;

namespace tamblo::window {

class NoticeBox;

// What the rules see of the game window: its client size, message boxes,
// random numbers and the pointer.
class WindowPort : public PlatformPort {
public:
    explicit WindowPort(TForm1& form, EventTap* tap = nullptr) : form_(form), tap_(tap) {}
    virtual ~WindowPort() = default;
    WindowPort(const WindowPort&) = delete;
    WindowPort& operator=(const WindowPort&) = delete;

    std::int32_t ClientWidth() const override;
    std::int32_t ClientHeight() const override;
    void ShowNotice(std::string_view text) override;
    void SeedRandom() override;
    std::int32_t RandomBelow(std::int32_t n) override { return random_.Below(n); }
    void HideCursor() override;

    // How many message boxes are open right now.
    int OpenNotices() const { return openNotices_; }

    // A replay closes the message boxes itself, and hands them back to the
    // player when it ends.
    void DismissInnermostNotice();
    void ReleaseNotices();

protected:
    // Shows the modal box and returns once it is closed.
    virtual void RunBox(const QString& text);

private:
    // One open box: counted, and the pointer shown, until it goes, whichever
    // way it goes (closed, or an exception passing through its event loop).
    class OpenBox {
    public:
        explicit OpenBox(WindowPort& port);
        ~OpenBox();
        OpenBox(const OpenBox&) = delete;
        OpenBox& operator=(const OpenBox&) = delete;

    private:
        WindowPort& port_;
        CursorRules::BoxTicket ticket_;
    };

    void ApplyCursor();

    TForm1& form_;
    EventTap* tap_;
    std::vector<NoticeBox*> boxes_;  // open, innermost last
    CursorRules cursor_;
    RandomGenerator random_;
    int openNotices_ = 0;
};

}  // namespace tamblo::window
