// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes, as a compact recording, through tamblo-sim's
// expansion, and what it expands to compacted and expanded again (see
// compact_run.h). A run that breaks one of the harness's checks aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "compact_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tamblo::fuzz::CompactRun run =
        tamblo::fuzz::RunFuzzCompact(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!run.fault.empty()) {
        std::fprintf(stderr, "compact_fuzzer: %s\n", run.fault.c_str());
        std::abort();
    }
    return 0;
}
