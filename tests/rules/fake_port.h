// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/rules.h"

namespace tamblo::testing {

// A window stand-in: messages recorded instead of shown. A test closes a
// message itself (CloseNotice), after doing whatever the timers do while it
// is open.
class FakePort : public PlatformPort {
public:
    void ShowNotice(std::string_view text) override
    {
        notices.emplace_back(text);
        calls.push_back("ShowNotice");
    }

    void HideCursor() override { calls.push_back("HideCursor"); }

    std::vector<std::string> notices;
    std::vector<std::string> calls;
};

// The state right after start-up: bar full, ball docked on the paddle.
inline Playfield StartedPlayfield()
{
    Playfield pf;
    pf.Panel2.Width = FullStrength;
    DockBall(pf);
    return pf;
}

}  // namespace tamblo::testing
