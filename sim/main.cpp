// SPDX-License-Identifier: MIT
#include <iostream>
#include <string_view>
#include <vector>

#include "simulator_cli.h"

int main(int argc, char* argv[])
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return tamblo::sim::RunSimulator(args, std::cin, std::cout, std::cerr);
}
