// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "byte_sink.h"

namespace tamblo::recording {

// Keeps what is written, for whoever wants the output as text.
class StringSink final : public ByteSink {
public:
    const std::string& Text() const { return text_; }

protected:
    bool Put(const char* bytes, std::size_t count) override
    {
        text_.append(bytes, count);
        return true;
    }

private:
    std::string text_;
};

}  // namespace tamblo::recording
