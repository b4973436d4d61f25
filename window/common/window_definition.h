// SPDX-License-Identifier: MIT
#pragma once

// The game window's fixed definition: every number and colour of its layout
// in one place. Positions are logical pixels; Qt scales the whole window to
// the screen's pixel density, so the game looks and plays the same anywhere.

namespace tamblo::window {

struct Box {
    int left, top, width, height;
};

struct Rgb {
    int red, green, blue;
};

inline constexpr const char* ApplicationTitle = "Tamblo";
inline constexpr const char* Caption = "Vexmar Tamblo";
inline constexpr const char* Organisation = "Vexmar Software";

inline constexpr int ClientWidth = 370;
inline constexpr int ClientHeight = 392;
inline constexpr Rgb Background{192, 192, 192};  // silver

inline constexpr const char* FontFamily = "Tahoma";
inline constexpr int FontPixelHeight = 11;

// The bottom bar: a yellow backing (Panel1) under the black strength bar
// (Panel2), each carrying the maker's address at the same place, so the text
// reads as one line: lime on black, black on yellow where the bar has gone.
inline constexpr Box Panel1{0, 380, 370, 12};
inline constexpr Rgb Panel1Colour{255, 255, 0};
inline constexpr Rgb Panel2Colour{0, 0, 0};
inline constexpr Box LabelBox{152, 0, 94, 13};  // within its panel
inline constexpr Rgb Label1Colour{0, 255, 0};   // on the bar
inline constexpr Rgb Label2Colour{0, 0, 0};     // on the backing
inline constexpr const char* MakersAddress = "vexmar.example";

// The skull's picture is scaled to fit its box and stays square.
inline constexpr int SkullSide = 79;

inline constexpr const char* NoTimersText = "Not enough timers available";

}  // namespace tamblo::window
