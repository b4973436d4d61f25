// SPDX-License-Identifier: MIT
#include "format/line_message.h"

#include "bytes/quoted.h"

namespace tamblo::recording {

std::string AtLine(long long line, std::string_view reason)
{
    return "line " + std::to_string(line) + ": " + std::string(reason);
}

std::string InFile(std::string_view path, std::string_view message)
{
    return Quoted(path) + ": " + std::string(message);
}

std::string InStandardInput(std::string_view message)
{
    return "standard input: " + std::string(message);
}

}  // namespace tamblo::recording
