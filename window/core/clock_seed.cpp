// SPDX-License-Identifier: MIT
#include "core/clock_seed.h"

#ifdef __EMSCRIPTEN__
#include <ctime>
#else
#include <chrono>
#endif

namespace tamblo::window {

std::uint32_t ClockSeed()
{
#ifdef __EMSCRIPTEN__
    // The C clock on the page: libc++'s system_clock::now() may throw
    // std::system_error, whose messages would come into the page's code.
    std::timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto nanoseconds = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
                             static_cast<std::uint64_t>(now.tv_nsec);
#else
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
#endif
    return static_cast<std::uint32_t>(nanoseconds);
}

}  // namespace tamblo::window
