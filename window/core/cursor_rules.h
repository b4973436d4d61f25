// SPDX-License-Identifier: MIT
#pragma once

namespace tamblo::window {

// The program-wide pointer shape over the game window. The game hides the
// pointer; a message box shows the arrow while it is open and, when it
// closes, hides the pointer again only if nothing else changed the shape in
// the meantime. A second box opened over the first is such a change, so after
// it the pointer stays visible.
class CursorRules {
public:
    enum class Shape { Arrow, Hidden };

    // What a box remembers when it opens.
    struct BoxTicket {
        Shape saved;
        unsigned changesAtOpen;
    };

    void Hide() { Set(Shape::Hidden); }

    BoxTicket BoxOpened()
    {
        const Shape saved = shape_;
        Set(Shape::Arrow);
        return {saved, changes_};
    }

    void BoxClosed(const BoxTicket& ticket)
    {
        if (changes_ == ticket.changesAtOpen)
            Set(ticket.saved);
    }

    Shape Current() const { return shape_; }

private:
    void Set(Shape shape)
    {
        shape_ = shape;
        ++changes_;
    }

    Shape shape_ = Shape::Arrow;
    unsigned changes_ = 0;
};

}  // namespace tamblo::window
