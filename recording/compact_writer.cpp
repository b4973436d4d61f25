// SPDX-License-Identifier: MIT
#include "compact_writer.h"

#include <string>

namespace tamblo::recording {

// Turns the header and each event into text for the sink. Header comes first, and the caller
// learns of failed writes from Good.
void CompactWriter::Header(std::uint32_t seed)
{
    out_.Write(std::string(CompactMagic) + " " + std::to_string(CompactVersion) + "\nseed " + std::to_string(seed) +
               "\n");
}

// A press where the pointer already was goes without its place.
void CompactWriter::Write(CompactEvent event)
{
    const bool pointed = event.kind == CompactKind::MouseDown || event.kind == CompactKind::MouseMove;
    const PointerPlace place{event.x, event.y};
    event.atPointer = event.kind == CompactKind::MouseDown && place == pointer_;
    if (pointed)
        pointer_ = place;
    out_.Write(FormatCompactLine(event));
}

}  // namespace tamblo::recording
