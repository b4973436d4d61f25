// SPDX-License-Identifier: MIT
#include "compact_copy.h"

#include "compaction.h"
#include "recording_file.h"
#include "recording_reader.h"
#include "replay_error.h"
#include "string_sink.h"

namespace tamblo::window::web {

// The compaction replays the game through the rules: a recording the page
// made itself goes through, but what it says otherwise is kept for the player.
std::optional<std::string> CompactCopy(const std::string& path, std::string& compact)
{
    recording::File in;
    if (auto reason = recording::OpenToRead(path, in))
        return reason;
    recording::RecordingReader reader(in);
    recording::StringSink out;
    try {
        recording::Compaction(reader, out).Run();
    } catch (const recording::ReplayError& error) {
        return std::string(error.what());
    }
    out.Flush();
    compact = out.Text();
    return std::nullopt;
}

}  // namespace tamblo::window::web
