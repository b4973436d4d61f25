// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes, as a simulator script run through the parser
// and the rules (see script_run.h). Crashes and sanitizer reports speak for
// themselves; a run that breaks one of the harness's checks aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "script_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tamblo::fuzz::ScriptRun run =
        tamblo::fuzz::RunFuzzScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!run.fault.empty()) {
        std::fprintf(stderr, "script_fuzzer: %s\n", run.fault.c_str());
        std::abort();
    }
    return 0;
}
