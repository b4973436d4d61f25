// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes, as a recording, through tamblo-sim's replay and
// the window's reader (see recording_run.h). A run that breaks one of the
// harness's checks aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "recording_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tamblo::fuzz::RecordingRun run =
        tamblo::fuzz::RunFuzzRecording(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!run.fault.empty()) {
        std::fprintf(stderr, "recording_fuzzer: %s\n", run.fault.c_str());
        std::abort();
    }
    return 0;
}
