// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "core/changed_rects.h"
#include "core/form_host.h"
#include "game/rules.h"

namespace tamblo::window {

// What the screen shows, compared after each event with the playfield, so
// that only the rectangles that changed are repainted.
class RepaintTracker {
public:
    // Tells the host every rectangle that differs from what was shown last,
    // and keeps it for the next frame.
    void ShowChanges(const Playfield& pf, FormHost& host);

    // The rectangles that changed since the last call: at first, the whole
    // client area, which nothing has drawn yet.
    ChangedRects TakeChanges();

private:
    struct Shown {
        Sprite board, ball, target, flame;
        std::int32_t bar = 0;
    };

    void ShowSpriteChange(const Sprite& before, const Sprite& now, FormHost& host);
    void Changed(const Rect& box, FormHost& host);

    Shown shown_;
    ChangedRects sinceFrame_ = WholeClientArea();

    static ChangedRects WholeClientArea();
};

}  // namespace tamblo::window
