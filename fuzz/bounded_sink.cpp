// SPDX-License-Identifier: MIT
#include "bounded_sink.h"

#include "sim/state_format.h"

namespace tamblo::fuzz {

bool BoundedSink::Put(const char* text, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!Take(text[i]))
            return false;
    return true;
}

// Every line the simulator prints is printable text that fits the buffer
// a report line is formatted in.
bool BoundedSink::Take(char c)
{
    if (Full())
        return false;
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
        ++lines_;
        lineLength_ = 0;
        return true;
    }
    if ((byte < 0x20 || byte > 0x7e) && fault_.empty())
        fault_ = "unprintable byte " + std::to_string(byte) + " in output line " + std::to_string(lines_ + 1);
    if (++lineLength_ > sim::MaxReportLength && fault_.empty())
        fault_ = "output line " + std::to_string(lines_ + 1) + " longer than a report line";
    return true;
}

}  // namespace tamblo::fuzz
