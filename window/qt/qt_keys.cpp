// SPDX-License-Identifier: MIT
#include "qt/qt_keys.h"

#include "core/virtual_keys.h"

namespace tamblo::window {

// Translates runs of keys (letters, digits, function keys) by their distance from the first key of
// the run, and the rest one by one in a switch. It keeps no state: the result depends on the two
// arguments alone.
std::uint16_t VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // The offset needs both numberings to run without gaps: Qt::Key_C is 2 past Qt::Key_A, so it
    // gives vk::LetterA + 2.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<std::uint16_t>(vk::LetterA + (qtKey - Qt::Key_A));
    // The keypad flag is not consulted here, so a 5 from either place gives vk::Digit0 + 5.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<std::uint16_t>(vk::Digit0 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return vk::Backspace;
    case Qt::Key_Tab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;  // the keypad's Enter too
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Alt;
    case Qt::Key_Pause: return vk::Pause;
    case Qt::Key_CapsLock: return vk::CapsLock;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::PageUp;
    case Qt::Key_PageDown: return vk::PageDown;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    // Windows names a key, not its character: = and + share the main
    // keyboard's key, - and _ another.
    case Qt::Key_Equal: return vk::Plus;
    // Without the modifier, as when the caller leaves out the second argument, this counts as the
    // main keyboard's key.
    case Qt::Key_Plus: return keypad ? vk::NumpadAdd : vk::Plus;
    case Qt::Key_Underscore: return vk::Minus;
    case Qt::Key_Minus: return keypad ? vk::NumpadSubtract : vk::Minus;
    // Keys with no case above end here, such as Qt::Key_Asterisk, even from the keypad.
    default: return vk::None;
    }
}

}  // namespace tamblo::window
