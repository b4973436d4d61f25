// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes, as the text of a link to a game, through the
// link's reading, then its game through the compact fuzzer's checks (see
// link_run.h). A run that breaks one of the harness's checks aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "link_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const tamblo::fuzz::LinkRun run =
        tamblo::fuzz::RunFuzzLink(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!run.fault.empty()) {
        std::fprintf(stderr, "link_fuzzer: %s\n", run.fault.c_str());
        std::abort();
    }
    return 0;
}
