// SPDX-License-Identifier: MIT
#pragma once

#include <array>

#include "core/window_definition.h"

namespace tamblo::window {

// The playfield's four pictures, numbered as every port loads them.
enum class Picture { Paddle, Ball, Skull, Flame };
inline constexpr int PictureCount = 4;
// Their names, by number: the web page's picture files are NAME.png.
inline constexpr std::array<const char*, PictureCount> PictureNames{"paddle", "ball", "skull", "flame"};

// One thing a port draws, in logical client pixels. A port knows three of
// them and nothing of the game: what goes where, in which order, in which
// colour and clipped to what is BuildFrame's (frame_builder.h).
struct DrawStep {
    enum Kind { Fill, Image, Text };

    Kind kind = Fill;
    // Fill: the rectangle. Image: the sprite's rectangle; the picture
    // goes at its natural size with its top-left corner at the rectangle's.
    // Text: the text's rectangle, the text at its top-left, one line.
    Rect rect{};
    Rgb colour{};                      // Fill, Text
    Picture picture = Picture::Paddle;  // Image
    Rect clip{};                        // Text: nothing outside it is drawn
    const char* text = "";             // Text: UTF-8
    const char* fontFamily = "";       // Text
    int fontPixelHeight = 0;           // Text
};

}  // namespace tamblo::window
