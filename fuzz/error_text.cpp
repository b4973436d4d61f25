// SPDX-License-Identifier: MIT
#include "error_text.h"

namespace tamblo::fuzz {

std::string ErrorTextFault(std::string_view error, std::size_t maxLength)
{
    if (error.empty())
        return "an empty error";
    if (error.size() > maxLength)
        return "an error of " + std::to_string(error.size()) + " bytes: " + std::string(error.substr(0, 80)) + "...";
    // Where char is signed, bytes from 0x80 up are negative and fail the first test; elsewhere
    // they fail the second. A newline (0x0a) fails too.
    for (const char c : error)
        if (c < 0x20 || c > 0x7e)
            return "an unprintable byte " + std::to_string(static_cast<unsigned char>(c)) + " in an error";
    return {};
}

}  // namespace tamblo::fuzz
