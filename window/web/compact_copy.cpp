// SPDX-License-Identifier: MIT
#include "web/compact_copy.h"

#include <utility>

#include "compact/compaction.h"
#include "bytes/memory_source.h"
#include "format/recording_reader.h"
#include "format/replay_error.h"
#include "bytes/string_sink.h"

namespace tamblo::window::web {

// The compaction replays the game through the rules: a recording the page
// made itself goes through, but what it says otherwise is kept for the player.
std::optional<std::string> CompactCopy(std::string recording, std::string& compact)
{
    recording::MemorySource in(std::move(recording));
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
