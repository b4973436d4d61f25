// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "bytes/byte_sink.h"
#include "compact/compact_line.h"

namespace tamblo::recording {

// Writes the compact form of a recording, a line at a time.
class CompactWriter {
public:
    explicit CompactWriter(ByteSink& out) : out_(out) {}

    void Header(std::uint32_t seed);
    void Write(CompactEvent event);
    bool Good() const { return out_.Good(); }

private:
    ByteSink& out_;
    PointerPlace pointer_;
};

}  // namespace tamblo::recording
