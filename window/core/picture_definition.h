// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>

#include "core/draw_step.h"

namespace tamblo::window {

// How each of the playfield's pictures comes, for every port: its size as
// the game shows it (the paddle's and the skull's files come stretched to
// it by tools/make-pictures.py, so that no port scales a picture), its name
// in a player's words, and whether the colour of its bottom-left pixel is
// see-through (the ball's white; the flame, an icon, carries its own mask).
struct PictureDefinition {
    const char* words;
    int width;
    int height;
    bool clearBottomLeftColour;
};

inline constexpr std::array<PictureDefinition, PictureCount> PictureDefinitions{{
    {"the paddle", 105, 15, false},
    {"the ball", 7, 7, true},
    {"the skull", SkullSide, SkullSide, false},
    {"the flame", 32, 32, false},
}};

inline constexpr const PictureDefinition& DefinitionOf(Picture picture)
{
    return PictureDefinitions[static_cast<std::size_t>(picture)];
}

}  // namespace tamblo::window
