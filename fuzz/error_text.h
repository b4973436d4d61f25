// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tamblo::fuzz {

// What is wrong with an error message the simulator would print after
// "tamblo-sim: ", or "" when nothing is: it must be one line of printable
// text of at most `maxLength` bytes, however hostile the input it quotes.
std::string ErrorTextFault(std::string_view error, std::size_t maxLength);

}  // namespace tamblo::fuzz
