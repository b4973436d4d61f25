// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

#include "bytes/byte_sink.h"

namespace tamblo::fuzz {

// Where a fuzzed run prints: keeps nothing, counts the lines, and checks
// each against what a report line may be. Once the run has printed
// `maxLines` lines it refuses to take more, so the simulation stops as it
// does on a full disk.
class BoundedSink : public recording::ByteSink {
public:
    explicit BoundedSink(std::size_t maxLines) : maxLines_(maxLines) {}

    std::size_t Lines() const { return lines_; }
    bool Full() const { return lines_ >= maxLines_; }
    // Empty while every line has been a sane one.
    const std::string& Fault() const { return fault_; }

protected:
    bool Put(const char* text, std::size_t count) override;

private:
    bool Take(char c);

    std::size_t maxLines_;
    std::size_t lines_ = 0;
    std::size_t lineLength_ = 0;
    std::string fault_;
};

}  // namespace tamblo::fuzz
