// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "form_host.h"
#include "rules.h"

namespace tamblo::window {

// What the screen shows, compared after each event with the playfield, so
// that only the rectangles that changed are repainted.
class RepaintTracker {
public:
    // Tells the host every rectangle that differs from what was shown last.
    void ShowChanges(const Playfield& pf, FormHost& host);

private:
    struct Shown {
        Sprite board, ball, target, flame;
        std::int32_t bar = 0;
    };

    static void ShowSpriteChange(const Sprite& before, const Sprite& now, FormHost& host);

    Shown shown_;
};

}  // namespace tamblo::window
