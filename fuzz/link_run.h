// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace tamblo::fuzz {

struct LinkRun {
    bool read = false;  // whether the link gave a compact recording
    std::string fault;  // empty unless reading the link or its game misbehaved
};

// Reads `bytes` as the text of a link, as tamblo-sim and tamblo do: it must
// end, with one printable error line when it refuses. A compact recording
// it gives must make the same link again, and goes on through the compact
// fuzzer's checks (compact_run.h).
LinkRun RunFuzzLink(std::string_view bytes);

}  // namespace tamblo::fuzz
