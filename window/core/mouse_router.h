// SPDX-License-Identifier: MIT
#pragma once

#include "game/playfield.h"

namespace tamblo::window {

// What lies under the pointer.
enum class Surface {
    Background,  // the window's bare surface: the game hears the mouse here
    Component,   // a shown picture or the bottom bar: they swallow the mouse
    Outside,     // beyond the client area
};

// What lies under client point (x, y) of the game window.
Surface SurfaceAt(const Playfield& pf, int x, int y);

// The game knows three buttons; side buttons and any others are Other, and
// do nothing at all.
enum class MouseButton { Left, Right, Middle, Other };

// Decides which mouse events reach the game's handlers, as a window whose
// pictures and bar are components of their own would: a left press captures
// the mouse for whatever it landed on until the button is released, so a drag
// begun on the bare surface follows the pointer even outside the window,
// and a drag begun on a picture gives the game nothing.
class MouseRouter {
public:
    // True when the press reaches the game (FormMouseDown).
    bool Press(MouseButton button, Surface under);
    void Release(MouseButton button);
    // True when the move reaches the game (FormMouseMove).
    bool Move(Surface under) const;
    // A message box takes the mouse away from the window, and so does the
    // loss of activation.
    void CancelCapture() { capture_ = Capture::None; }
    // The window has learnt that the left button is up without seeing it go
    // up (a move or a press with it up): the release happened elsewhere.
    void LeftButtonUp() { capture_ = Capture::None; }

private:
    enum class Capture { None, Form, Component };
    Capture capture_ = Capture::None;
};

}  // namespace tamblo::window
