// SPDX-License-Identifier: MIT
#include "compact/compact_writer.h"

#include <string>

namespace tamblo::recording {

void CompactWriter::Header(std::uint32_t seed)
{
    out_.Write(std::string(CompactMagic) + " " + std::to_string(CompactVersion) + "\nseed " + std::to_string(seed) +
               "\n");
}

// A press is written from where the pointer was: mostly there, or a pixel
// off (a press and a move may round a fraction of a pixel apart).
void CompactWriter::Write(CompactEvent event)
{
    const PointerPlace place{event.x, event.y};
    if (event.kind == CompactKind::MouseDown) {
        event.fromPointer = true;
        event.x -= pointer_.x;
        event.y -= pointer_.y;
    }
    if (event.kind == CompactKind::MouseDown || event.kind == CompactKind::MouseMove)
        pointer_ = place;
    out_.Write(FormatCompactLine(event));
}

}  // namespace tamblo::recording
