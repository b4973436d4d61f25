// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/rules.h"

namespace tamblo::sim {

// A handler that opened a message is over only once that message has closed
// and the rest of the handler has run (which may open another message in its
// place). Its line, with the time it was called at, comes then, as it did
// when the message's own event loop ran inside the handler. One waiting
// handler at each depth of open messages: the one that opened it.
class WaitingHandlers {
public:
    struct Call {
        std::int64_t time = 0;
        std::string_view name;
    };

    // `call` has just opened message number `depth` (1 for the outermost).
    void Wait(int depth, Call call) { calls_[Index(depth)] = call; }
    // The handler waiting for message number `depth`.
    Call Waiting(int depth) const { return calls_[Index(depth)]; }

private:
    static std::size_t Index(int depth) { return static_cast<std::size_t>(depth - 1); }

    std::array<Call, MaxOpenNotices> calls_{};
};

}  // namespace tamblo::sim
