// SPDX-License-Identifier: MIT
#include "line_message.h"

namespace tamblo::recording {

std::string AtLine(long long line, std::string_view reason)
{
    return "line " + std::to_string(line) + ": " + std::string(reason);
}

}  // namespace tamblo::recording
