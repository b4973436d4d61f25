// SPDX-License-Identifier: MIT
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "bytes/recording_file.h"
#include "sim/simulator_cli.h"

int main(int argc, char* argv[])
{
    // Whatever escapes the simulator itself (memory running out while the
    // arguments are copied, say) still ends in one line and a failure status.
    try {
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        const auto in = tamblo::recording::File::StandardInput();
        const auto out = tamblo::recording::File::StandardOutput();
        const auto err = tamblo::recording::File::StandardError();
        return tamblo::sim::RunSimulator(args, *in, *out, *err);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tamblo-sim: %s\n", e.what());
    } catch (...) {
        std::fputs("tamblo-sim: unknown error\n", stderr);
    }
    return 2;
}
