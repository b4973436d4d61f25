// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

#include "bytes/byte_source.h"

namespace tamblo::sim {

// The first bytes of an input, already taken from it to tell a link from a
// script or a recording, given back ahead of the rest: whoever reads a
// script or a recording reads it from its first byte. A pipe cannot go back,
// so neither can this.
class PrefixedSource final : public recording::ByteSource {
public:
    PrefixedSource(std::string prefix, recording::ByteSource& rest) : prefix_(std::move(prefix)), rest_(rest) {}

protected:
    bool Fill() override
    {
        if (!prefixShown_) {
            prefixShown_ = true;
            if (!prefix_.empty()) {
                Window(prefix_.data(), prefix_.data() + prefix_.size());
                return true;
            }
        }
        const std::size_t got = rest_.Read(block_.data(), block_.size());
        if (got == 0) {
            if (rest_.Failed())
                Fail();
            return false;
        }
        Window(block_.data(), block_.data() + got);
        return true;
    }
    bool Restart() override { return false; }

private:
    std::string prefix_;
    recording::ByteSource& rest_;
    bool prefixShown_ = false;
    std::array<char, 16384> block_;
};

}  // namespace tamblo::sim
