// SPDX-License-Identifier: MIT
#include "compact/compact_writer.h"

#include <string>

namespace tamblo::recording {

void CompactWriter::Header(std::uint32_t seed)
{
    out_.Write(std::string(CompactMagic) + " " + std::to_string(CompactVersion) + "\nseed " + std::to_string(seed) +
               "\n");
}

void CompactWriter::Write(const CompactEvent& event)
{
    out_.Write(FormatCompactLine(event));
}

}  // namespace tamblo::recording
