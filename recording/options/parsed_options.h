// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "options/option_rule.h"

namespace tamblo::recording {

// A mistake on the command line ends either program with this status.
inline constexpr int UsageErrorStatus = 2;

// How either program words a mistake on its command line: the reason, then
// where to look ("'--seed' needs a value (try --help)").
std::string UsageMistake(std::string_view reason);

// The command line of tamblo and tamblo-sim alike, read by one grammar:
//   --name value, --name=value    an option with its value
//   --name, -n                    an option without one
//   --                            the end of the options: operands follow
//   a platform's word for one     that option (Windows' /? for --help)
//   anything else                 an operand ("-" alone is one)
// A value is the next argument whatever it looks like, so "--seed -1" is a
// seed the program refuses, not two options. Reading goes on past a mistake,
// so that --help answers wherever it stands.
class ParsedOptions {
public:
    // `arguments` come after the program's name; at most `mostOperands`
    // operands are taken.
    ParsedOptions(std::span<const std::string_view> arguments, std::span<const OptionRule> rules,
                  std::size_t mostOperands);

    // Whether the option named (its long form) was given.
    bool Given(std::string_view name) const;
    // Its value, the last one given; nothing when it was not given.
    std::optional<std::string_view> Value(std::string_view name) const;
    const std::vector<std::string_view>& Operands() const { return operands_; }
    // The first mistake, worded by UsageMistake; empty when there is none.
    const std::string& Mistake() const { return mistake_; }

private:
    struct Choice {
        std::string_view name;
        std::string_view value;
    };

    void TakeOperand(std::string_view argument);
    bool TakeOption(std::string_view argument, std::optional<std::string_view> next);
    std::optional<OptionRule> Find(std::string_view typed) const;
    bool Spelled(std::string_view argument) const;
    void Note(const std::string& reason);

    std::span<const OptionRule> rules_;
    std::size_t mostOperands_;
    std::vector<Choice> given_;
    std::vector<std::string_view> operands_;
    std::string mistake_;
};

}  // namespace tamblo::recording
