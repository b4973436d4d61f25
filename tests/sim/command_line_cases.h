// SPDX-License-Identifier: MIT
// The command-line grammar tamblo and tamblo-sim share, as a table that each
// program's tests run through its own entry point: the same arguments must
// mean the same, and a mistake must be said in the same words, after each
// program's name.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tamblo::sim {

struct GrammarCase {
    const char* name;
    std::vector<std::string_view> arguments;  // after the program's name
    std::string mistake;                      // after "PROGRAM: ", empty when accepted
    std::optional<std::uint32_t> seed;        // when accepted: the seed it gives
};

// A failed case shows its name, not its bytes.
inline void PrintTo(const GrammarCase& c, std::ostream* out)
{
    *out << c.name;
}

inline std::string SeedRefused(const std::string& typed)
{
    return "'--seed' takes a whole number from 0 to 4294967295, got '" + typed + "' (try --help)";
}

inline const std::vector<GrammarCase>& GrammarCases()
{
    static const std::vector<GrammarCase> cases = {
        {"value_in_the_next_argument", {"--seed", "5"}, "", 5},
        {"value_after_equals", {"--seed=5"}, "", 5},
        {"the_last_value_counts", {"--seed", "5", "--seed=6"}, "", 6},
        {"a_value_that_looks_like_an_option", {"--seed", "-1"}, SeedRefused("-1"), {}},
        {"an_empty_value_after_equals", {"--seed="}, SeedRefused(""), {}},
        {"a_value_with_an_equals_sign", {"--seed=5=6"}, SeedRefused("5=6"), {}},
        {"a_value_missing", {"--seed"}, "'--seed' needs a value (try --help)", {}},
        {"a_value_given_to_a_flag", {"--version=2"}, "'--version' takes no value (try --help)", {}},
        {"a_value_given_to_a_short_flag", {"-h=1"}, "'-h' takes no value (try --help)", {}},
        {"unknown_long_option", {"--frobnicate"}, "unknown option '--frobnicate' (try --help)", {}},
        {"unknown_option_with_a_value", {"--colour=red"}, "unknown option '--colour' (try --help)", {}},
        {"unknown_short_option", {"-q"}, "unknown option '-q' (try --help)", {}},
        {"a_long_option_with_one_dash", {"-seed", "5"}, "unknown option '-seed' (try --help)", {}},
        {"a_short_option_with_two_dashes", {"--h"}, "unknown option '--h' (try --help)", {}},
        {"hostile_bytes_escaped", {"--\t"}, "unknown option '--\\x09' (try --help)", {}},
        {"the_first_of_two_mistakes", {"--frobnicate", "--seed"}, "unknown option '--frobnicate' (try --help)", {}},
        {"the_grammar_before_a_value", {"--seed", "x", "--frobnicate"}, "unknown option '--frobnicate' (try --help)", {}},
    };
    return cases;
}

// Arguments that ask for the help or the version: answered wherever they
// stand, even beside a mistake; the help before the version.
struct AnswerCase {
    const char* name;
    std::vector<std::string_view> arguments;
    bool help;  // else the version
};

inline void PrintTo(const AnswerCase& c, std::ostream* out)
{
    *out << c.name;
}

inline const std::vector<AnswerCase>& AnswerCases()
{
    static const std::vector<AnswerCase> cases = {
        {"help", {"--help"}, true},
        {"short_help", {"-h"}, true},
        {"version", {"--version"}, false},
        {"short_version", {"-v"}, false},
        {"help_after_a_mistake", {"--bogus", "--help"}, true},
        {"version_beside_a_bad_seed", {"--seed", "x", "--version"}, false},
        {"help_before_the_version", {"--version", "-h"}, true},
    };
    return cases;
}

}  // namespace tamblo::sim
