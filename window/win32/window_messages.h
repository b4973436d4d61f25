// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

namespace tamblo::window {

// The program's own timer and messages to the game window, in one place so
// that none takes another's number.

// The game's clock's one alarm.
inline constexpr UINT_PTR AlarmTimer = 1;
// The alarm at once, its generation in wParam.
inline constexpr UINT AlarmNowMessage = WM_APP + 1;
// Show box wParam (its id) from the window's own message loop.
inline constexpr UINT ShowBoxMessage = WM_APP + 2;

}  // namespace tamblo::window
