// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "playfield.h"

namespace tamblo::window {

// The program's own timer and messages to the game window, in one place so
// that none takes another's number.

// The replay's alarm: a timer beside the game's own, numbered 1 to
// Playfield::TimerCount.
inline constexpr UINT_PTR ReplayAlarmTimer = Playfield::TimerCount + 1;
// The replay's alarm at once, the current generation in wParam.
inline constexpr UINT ReplayAlarmNowMessage = WM_APP + 1;
// Show box wParam (its id) from the window's own message loop.
inline constexpr UINT ShowBoxMessage = WM_APP + 2;

}  // namespace tamblo::window
