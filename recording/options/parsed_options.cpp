// SPDX-License-Identifier: MIT
#include "options/parsed_options.h"

#include <algorithm>

#include "bytes/quoted.h"

namespace tamblo::recording {
namespace {

// Sorts a command line into options, operands and the first mistake, all in the constructor's one
// pass; the queries afterwards only search what it kept. Each argument goes to TakeOperand or to
// TakeOption, which finds its rule and reports whether the argument after it was used up as a
// value. What is kept are views, so the arguments' text, the rules and the rules' names must
// outlive the object.
bool IsOption(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}

bool Matches(const OptionRule& rule, std::string_view typed)
{
    if (!rule.spelling.empty())
        return typed == rule.spelling;
    if (typed.starts_with("--"))
        return typed.substr(2) == rule.name;
    // One dash from here on. Letters are not bundled: '-hx' matches no ordinary rule, while a
    // platform's option is compared by its whole name.
    const std::string_view bare = typed.substr(1);
    if (rule.platformOwn)
        return bare == rule.name;
    return rule.letter != '\0' && bare.size() == 1 && bare.front() == rule.letter;
}

}  // namespace

std::string UsageMistake(std::string_view reason)
{
    return std::string(reason) + " (try --help)";
}

ParsedOptions::ParsedOptions(std::span<const std::string_view> arguments, std::span<const OptionRule> rules,
                             std::size_t mostOperands)
    : rules_(rules), mostOperands_(mostOperands)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Only the first '--' is dropped; a second one, coming after the end of the options, is an
        // operand.
        if (!optionsEnded && argument == "--")
            optionsEnded = true;
        else if (optionsEnded || (!IsOption(argument) && !Spelled(argument)))
            TakeOperand(argument);
        else if (TakeOption(argument, i + 1 < arguments.size() ? arguments[i + 1] : std::optional<std::string_view>()))
            ++i;
    }
}

void ParsedOptions::TakeOperand(std::string_view argument)
{
    if (operands_.size() == mostOperands_)
        Note("unexpected argument " + Quoted(argument));
    else
        operands_.push_back(argument);
}

// Whether it took `next` as its value.
bool ParsedOptions::TakeOption(std::string_view argument, std::optional<std::string_view> next)
{
    // The split is at the first '=', so '--name=a=b' has the value 'a=b'. Without one, `equals` is
    // npos and the whole argument is the typed name.
    const std::size_t equals = argument.find('=');
    const std::string_view typed = argument.substr(0, equals);
    const std::optional<OptionRule> rule = Find(typed);
    if (!rule) {
        Note("unknown option " + Quoted(typed));
        return false;
    }
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos)
        value = argument.substr(equals + 1);
    const bool takesValue = rule->takes == OptionRule::Takes::Value;
    // An empty value after '=' is still a value: '--seed=' does not reach for the next argument.
    const bool takesNext = takesValue && !value;
    if (takesNext)
        value = next;
    if (!takesValue && value)
        Note(Quoted(typed) + " takes no value");
    else if (takesValue && !value)
        Note(Quoted(typed) + " needs a value");
    else if (!rule->platformOwn)
        given_.push_back({rule->name, value.value_or(std::string_view())});
    // True for a platform's option too, though its value is not kept here; otherwise the value
    // would be read again as an argument of its own.
    return takesNext && next;
}

bool ParsedOptions::Given(std::string_view name) const
{
    return Value(name).has_value();
}

std::optional<std::string_view> ParsedOptions::Value(std::string_view name) const
{
    // Searched from the back, so '--seed 1 --seed 2' gives 2.
    const auto last = std::find_if(given_.rbegin(), given_.rend(), [name](const Choice& c) { return c.name == name; });
    if (last == given_.rend())
        return std::nullopt;
    return last->value;
}

// A platform's own word for an option (Windows' /?), which need not look
// like one.
bool ParsedOptions::Spelled(std::string_view argument) const
{
    return std::any_of(rules_.begin(), rules_.end(), [argument](const OptionRule& rule) {
        return !rule.spelling.empty() && rule.spelling == argument;
    });
}

std::optional<OptionRule> ParsedOptions::Find(std::string_view typed) const
{
    for (const OptionRule& rule : rules_)
        if (Matches(rule, typed))
            return rule;
    return std::nullopt;
}

// The first mistake is the one to mend first; those after it may follow from it.
void ParsedOptions::Note(const std::string& reason)
{
    if (mistake_.empty())
        mistake_ = UsageMistake(reason);
}

}  // namespace tamblo::recording
