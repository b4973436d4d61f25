// SPDX-License-Identifier: MIT
#include "format/words.h"

namespace tamblo::recording {
namespace {

// Cuts a line into words under one of two rules, picked by SplitWords: either each space is a
// boundary, or a whole run of spaces and tabs is. The words are views into the line, so they are
// valid only while its text lives.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Every space ends a word, so an empty line is one empty word.
std::size_t SplitAtSpaces(std::string_view line, std::span<std::string_view> words)
{
    std::size_t count = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t space = line.find(' ', i);
        const std::size_t end = space == std::string_view::npos ? line.size() : space;
        // Past the last slot, words are counted but not stored: 12 words into 10 slots return 12.
        if (count < words.size())
            words[count] = line.substr(i, end - i);
        ++count;
        if (space == std::string_view::npos)
            return count;
        i = space + 1;
    }
}

std::size_t SplitAtBlanks(std::string_view line, std::span<std::string_view> words)
{
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // Blanks at the end of the line leave start equal to i, so they add no empty word.
        if (i > start) {
            if (count < words.size())
                words[count] = line.substr(start, i - start);
            ++count;
        }
    }
    return count;
}

}  // namespace

std::size_t SplitWords(std::string_view line, Separator separator, std::span<std::string_view> words)
{
    return separator == Separator::SingleSpace ? SplitAtSpaces(line, words) : SplitAtBlanks(line, words);
}

}  // namespace tamblo::recording
