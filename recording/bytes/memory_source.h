// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "bytes/byte_source.h"

namespace tamblo::recording {

// Bytes held in memory, read as a file would be: a recording that came
// through a pipe and is read twice, or a test's input.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t Size() const { return bytes_.size(); }
    // How many bytes have been read: how far a reader has come.
    std::size_t Taken() const { return shown_ ? bytes_.size() - Waiting() : 0; }

protected:
    bool Fill() override
    {
        if (shown_)
            return false;
        shown_ = true;
        Window(bytes_.data(), bytes_.data() + bytes_.size());
        return true;
    }
    bool Restart() override
    {
        shown_ = false;
        return true;
    }

private:
    std::string bytes_;
    bool shown_ = false;
};

}  // namespace tamblo::recording
