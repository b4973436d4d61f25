// SPDX-License-Identifier: MIT
#include "core/box_stack.h"

namespace tamblo::window {

// Slots are reused, so the common fields are set afresh and the caller fills in the rest. Nothing
// checks for room here: an error box needs RoomForError() first.
OpenBox& BoxStack::Push(BoxKind kind)
{
    OpenBox& box = boxes_[Index(open_++)];
    box.id = ++lastId_;
    box.kind = kind;
    box.held = false;
    return box;
}

OpenBox& BoxStack::PushNotice(std::string_view text, bool held, CursorRules::BoxTicket ticket)
{
    OpenBox& box = Push(BoxKind::Notice);
    box.held = held;
    box.ticket = ticket;
    box.noticeText = text;
    return box;
}

OpenBox& BoxStack::PushError(std::string_view text)
{
    ++errors_;
    OpenBox& box = Push(BoxKind::Error);
    box.errorText.assign(text);
    return box;
}

OpenBox BoxStack::Pop()
{
    OpenBox& box = boxes_[Index(--open_)];
    if (box.kind == BoxKind::Error)
        --errors_;
    // Copied before the clearing, so the caller keeps the error text while the free slot holds
    // none.
    OpenBox popped = box;
    box.errorText.clear();
    return popped;
}

}  // namespace tamblo::window
