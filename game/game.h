// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string_view>

#include "game/playfield.h"
#include "game/random_generator.h"

namespace tamblo {

// The text of the message a handler opens: each of the game's three
// endings opens its own, so the text follows from what remains of it.
constexpr const char* NoticeText(NoticeRemainder remainder)
{
    switch (remainder) {
    case NoticeRemainder::AfterHit: return WinText;
    case NoticeRemainder::AfterFall: return BallLostText;
    default: return FlameText;
    }
}

// A whole game at one moment, one plain value: the playfield with the
// messages open over it, and the random numbers its rules draw from. A copy
// goes on exactly as the original does, wherever it is played: in the
// window, in tamblo-sim, in a replay or in the compact form's forecast.
struct Game {
    Game() = default;
    // The random numbers seeded as FormCreate finds them.
    explicit Game(std::uint32_t seed) { random.Seed(seed); }

    Playfield pf;
    RandomGenerator random;

    // The text of open message i, 0 the outermost; only below
    // pf.OpenNotices.Open().
    std::string_view OpenNoticeText(int i) const { return NoticeText(pf.OpenNotices.At(i)); }
};

}  // namespace tamblo
