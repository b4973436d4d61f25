// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>

namespace tamblo::window {

// The moment on a clock that never goes back: what the recorders stamp their
// lines from and the clock seed is read from. std::chrono::steady_clock's
// own now() would do on the desktop, but on the page libc++'s throws a
// std::system_error when the system has no such clock, which brings
// system_error's messages and printf's number formatting into the page's
// code (9 kB of its wasm) for a clock every browser has.
std::chrono::steady_clock::time_point SteadyNow();

}  // namespace tamblo::window
