// SPDX-License-Identifier: MIT
#include "core/steady_now.h"

#ifdef __EMSCRIPTEN__
#include <ctime>
#endif

namespace tamblo::window {

std::chrono::steady_clock::time_point SteadyNow()
{
#ifdef __EMSCRIPTEN__
    // The browser's monotonic clock (performance.now()), which cannot fail.
    std::timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::chrono::steady_clock::time_point(std::chrono::seconds(now.tv_sec) +
                                                 std::chrono::nanoseconds(now.tv_nsec));
#else
    return std::chrono::steady_clock::now();
#endif
}

}  // namespace tamblo::window
