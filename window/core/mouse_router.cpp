// SPDX-License-Identifier: MIT
#include "core/mouse_router.h"

#include "core/window_definition.h"

namespace tamblo::window {
namespace {

bool Contains(const Rect& b, int x, int y)
{
    return x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
}

bool Contains(const Sprite& s, int x, int y)
{
    return Contains(Rect{s.Left, s.Top, s.Width, s.Height}, x, y);
}

}  // namespace

// The bar and the pictures are components of their own: over them the game
// hears nothing.
Surface SurfaceAt(const Playfield& pf, int x, int y)
{
    if (!Contains(Rect{0, 0, ClientWidth, ClientHeight}, x, y))
        return Surface::Outside;
    if (Contains(Panel1, x, y))
        return Surface::Component;
    for (const Sprite* picture : {&pf.Board, &pf.Ball, &pf.Image1, &pf.Image2})
        if (picture->Visible && Contains(*picture, x, y))
            return Surface::Component;
    return Surface::Background;
}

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
