// SPDX-License-Identifier: MIT
#include "desktop/state_file.h"

#include "bytes/quoted.h"
#include "bytes/recording_file.h"
#include "format/state_words.h"

namespace tamblo::window {

// Formats the playfield into a local buffer and writes it in one call, returning nullopt on
// success or the reason it failed.
std::optional<std::string> WriteStateLine(const std::string& path, const Playfield& pf)
{
    recording::File file;
    if (auto error = recording::OpenToWrite(path, file))
        return error;
    char words[recording::MaxStateWordsLength + 1];
    std::size_t length = recording::FormatStateWords(words, pf);
    // The newline takes the buffer's spare byte; the write goes by length, not by a terminator.
    words[length++] = '\n';
    file.Write(words, length);
    // Flushed before Good(), so a failure that shows only on flushing is still reported.
    file.Flush();
    if (!file.Good())
        return "cannot write " + recording::Quoted(path) + ": " + file.WriteFailure();
    return std::nullopt;
}

}  // namespace tamblo::window
