// SPDX-License-Identifier: MIT
#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "simulator_cli.h"

int main(int argc, char* argv[])
{
    // Whatever escapes the simulator itself (memory running out while the
    // arguments are copied, say) still ends in one line and a failure status.
    try {
        std::ios::sync_with_stdio(false);
        const std::vector<std::string_view> args(argv + 1, argv + argc);
        return tamblo::sim::RunSimulator(args, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tamblo-sim: %s\n", e.what());
    } catch (...) {
        std::fputs("tamblo-sim: unknown error\n", stderr);
    }
    return 2;
}
