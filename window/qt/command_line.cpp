// SPDX-License-Identifier: MIT
#include "qt/command_line.h"

namespace tamblo::window {
namespace {

// Lists the options Qt reads for itself and copies argv into strings; true marks an option that
// takes a value, as platform does and reverse does not.
constexpr PlatformOption QtOptions[] = {
    {"platform", true}, {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},   {"qwindowgeometry", true},    {"qwindowicon", true},
    {"qwindowtitle", true}, {"reverse", false},       {"session", true},
    {"display", true},  {"geometry", true},           {"name", true},
    {"style", true},    {"stylesheet", true},         {"widgetcount", false},
    {"nograb", false},  {"dograb", false},            {"sync", false},
};

}  // namespace

std::span<const PlatformOption> QtOwnOptions()
{
    // The span refers to the static table, so it stays valid after the return.
    return QtOptions;
}

std::vector<std::string> ArgumentsAfterName(int argc, const char* const argv[])
{
    std::vector<std::string> arguments;
    // Starts past the program's name: an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

}  // namespace tamblo::window
