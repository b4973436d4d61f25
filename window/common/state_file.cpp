// SPDX-License-Identifier: MIT
#include "state_file.h"

#include <fstream>

#include "quoted.h"
#include "recording_file.h"
#include "state_words.h"

namespace tamblo::window {

// Returns nothing on success, otherwise the message to show.
std::optional<std::string> WriteStateLine(const std::string& path, const Playfield& pf)
{
    std::ofstream file;
    if (auto error = recording::OpenToWrite(path, file))
        return error;
    char words[recording::MaxStateWordsLength];
    const std::size_t length = recording::FormatStateWords(words, pf);
    // Flushed before the check below, because a buffered write can fail only when it reaches the
    // file, and the destructor would not report that.
    file.write(words, static_cast<std::streamsize>(length)).put('\n').flush();
    if (!file)
        return "cannot write " + recording::Quoted(path);
    return std::nullopt;
}

}  // namespace tamblo::window
