// SPDX-License-Identifier: MIT
#pragma once

#include <span>
#include <string_view>

#include "bytes/byte_sink.h"
#include "bytes/byte_source.h"

namespace tamblo::sim {

// tamblo-sim [--seed N] [SCRIPT]: runs the script (standard input when SCRIPT
// is absent or "-") and returns the exit status: 0 at the end of the script,
// 2 on bad input, after a one-line "tamblo-sim: ..." on `err`. Its command
// line is read by tamblo's own grammar (recording::ParsedOptions).
int RunSimulator(std::span<const std::string_view> args, recording::ByteSource& standardInput,
                 recording::ByteSink& out, recording::ByteSink& err);

}  // namespace tamblo::sim
