// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cursor_rules.h"
#include "game/rules.h"

namespace tamblo::window {

// A game message (one of the three endings) or an error box (something that
// escaped a handler, or the system refusing a timer).
enum class BoxKind : std::uint8_t { Notice, Error };

// Names one box for as long as the program runs: a port keys its widget by it.
using BoxId = std::uint32_t;

// One open box.
struct OpenBox {
    BoxId id = 0;
    BoxKind kind = BoxKind::Notice;
    bool held = false;  // a replay holds it: its OK does nothing
    CursorRules::BoxTicket ticket{};
    std::string_view noticeText;  // the game's own text, which outlives it
    std::string errorText;

    std::string_view Text() const { return kind == BoxKind::Notice ? noticeText : std::string_view(errorText); }
};

// Every box open over the game window, innermost last: the one stack of them.
// Only the innermost can be answered or closed, as each box is modal over the
// one before. Fixed room, so that a message opening in a timer tick allocates
// nothing: the rules open at most MaxOpenNotices messages, and error boxes
// past MaxOpenErrors are not shown.
class BoxStack {
public:
    static constexpr int MaxOpenErrors = 8;

    int Open() const { return open_; }
    bool Empty() const { return open_ == 0; }
    bool RoomForError() const { return errors_ < MaxOpenErrors; }

    // The innermost box; only while one is open.
    const OpenBox& Innermost() const { return boxes_[Index(open_ - 1)]; }
    OpenBox& Innermost() { return boxes_[Index(open_ - 1)]; }
    OpenBox& At(int i) { return boxes_[Index(i)]; }

    OpenBox& PushNotice(std::string_view text, bool held, CursorRules::BoxTicket ticket);
    OpenBox& PushError(std::string_view text);
    // Takes the innermost box off the stack: a copy of it.
    OpenBox Pop();

private:
    static constexpr int Room = MaxOpenNotices + MaxOpenErrors;
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }
    OpenBox& Push(BoxKind kind);

    std::array<OpenBox, Room> boxes_{};
    int open_ = 0;
    int errors_ = 0;
    BoxId lastId_ = 0;
};

}  // namespace tamblo::window
