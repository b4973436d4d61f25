// SPDX-License-Identifier: MIT
#include "mouse_router.h"

namespace tamblo::window {

bool MouseRouter::Press(MouseButton button, Surface under)
{
    if (button == MouseButton::Other)
        return false;
    // A second left press while the first is held: its release went unseen.
    if (button == MouseButton::Left)
        LeftButtonUp();
    // While the mouse is captured every press goes to whoever holds it.
    const bool toForm = capture_ == Capture::None ? under == Surface::Background : capture_ == Capture::Form;
    if (button == MouseButton::Left && capture_ == Capture::None && under != Surface::Outside)
        capture_ = toForm ? Capture::Form : Capture::Component;
    return toForm;
}

void MouseRouter::Release(MouseButton button)
{
    if (button == MouseButton::Left)
        capture_ = Capture::None;
}

bool MouseRouter::Move(Surface under) const
{
    switch (capture_) {
    case Capture::Form: return true;
    case Capture::Component: return false;
    case Capture::None: break;
    }
    return under == Surface::Background;
}

}  // namespace tamblo::window
