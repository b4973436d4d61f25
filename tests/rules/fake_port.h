// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rules.h"

namespace tamblo::testing {

// A window stand-in: messages recorded instead of shown, and random numbers
// from a script. A test closes a message itself (CloseNotice), after doing
// whatever the timers do while it is open.
class FakePort : public PlatformPort {
public:
    void ShowNotice(std::string_view text) override
    {
        notices.emplace_back(text);
        calls.push_back("ShowNotice");
    }

    void SeedRandom() override { calls.push_back("SeedRandom"); }

    std::int32_t RandomBelow(std::int32_t n) override
    {
        lastRandomLimit = n;
        ++randomDraws;
        return nextRandom;
    }

    void HideCursor() override { calls.push_back("HideCursor"); }

    std::vector<std::string> notices;
    std::vector<std::string> calls;
    std::int32_t nextRandom = 0;
    std::int32_t lastRandomLimit = 0;
    int randomDraws = 0;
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
