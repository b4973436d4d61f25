// SPDX-License-Identifier: MIT
#pragma once

#include "game/client_area.h"

// The game window's fixed definition: every number and colour of its layout
// in one place. Positions are logical pixels; each port scales the whole
// window to the screen's pixel density, so the game looks and plays the same
// anywhere. What a frame draws from it is BuildFrame's (frame_builder.h).

namespace tamblo::window {

struct Rect {
    int left, top, width, height;
};

struct Rgb {
    int red, green, blue;
};

inline constexpr const char* ApplicationTitle = "Tamblo";
inline constexpr const char* Caption = "Vexmar Tamblo";
inline constexpr const char* Organisation = "Vexmar Software";

// The simulator plays on the same client area.
inline constexpr int ClientWidth = ClientAreaWidth;
inline constexpr int ClientHeight = ClientAreaHeight;
inline constexpr Rgb Background{192, 192, 192};  // silver

inline constexpr const char* FontFamily = "Tahoma";
inline constexpr int FontPixelHeight = 11;

// The bottom bar: a yellow backing (Panel1) under the black strength bar
// (Panel2), each carrying the maker's address at the same place, so the text
// reads as one line: lime on black, black on yellow where the bar has gone.
inline constexpr int BarHeight = 12;
inline constexpr Rect Panel1{0, ClientHeight - BarHeight, ClientWidth, BarHeight};
inline constexpr Rgb Panel1Colour{255, 255, 0};
inline constexpr Rgb Panel2Colour{0, 0, 0};
inline constexpr Rect LabelRect{152, 0, 94, 13};  // within its panel
inline constexpr Rgb Label1Colour{0, 255, 0};   // on the bar
inline constexpr Rgb Label2Colour{0, 0, 0};     // on the backing
inline constexpr const char* MakersAddress = "vexmar.example";

// The skull's picture is a square this many pixels a side (its file comes
// stretched to it, so no port scales it).
inline constexpr int SkullSide = 79;

// A finger steers the paddle as a pointer gliding just above it would: over
// the bare surface, where the game hears the mouse, one row above the
// docked ball (the paddle's top row is 362, the docked ball's 355).
inline constexpr int TouchSteeringRow = 354;

inline constexpr const char* NoTimersText = "Not enough timers available";

}  // namespace tamblo::window
