// SPDX-License-Identifier: MIT
#include "compact_run.h"

#include <optional>

#include "compact/compact_reader.h"
#include "compact/compaction.h"
#include "error_text.h"
#include "compact/expansion.h"
#include "bytes/memory_source.h"
#include "format/recording_reader.h"
#include "sim/recording_replay.h"
#include "script_run.h"
#include "sim/simulation.h"
#include "bytes/string_sink.h"

namespace tamblo::fuzz {
namespace {

// Keeps what is written up to a limit, then fails as a full disk does, so
// that a run of ticks as long as the format allows stops.
class LimitedSink final : public recording::ByteSink {
public:
    explicit LimitedSink(std::size_t limit) : limit_(limit) {}
    const std::string& Text() const { return text_; }

protected:
    bool Put(const char* bytes, std::size_t count) override
    {
        // Text never outgrows the limit, so the subtraction cannot wrap. A piece that does not fit
        // is refused whole: with a limit of 10 and 8 bytes held, 2 more are taken and 3 are not.
        if (count > limit_ - text_.size())
            return false;
        text_.append(bytes, count);
        return true;
    }

private:
    std::size_t limit_;
    std::string text_;
};

// The whole recording, or nothing when the expansion stopped.
std::optional<std::string> Expand(std::string_view bytes, CompactRun& run)
{
    // Braces, because with parentheses this line would declare a function.
    recording::MemorySource in{std::string(bytes)};
    recording::CompactReader reader(in);
    LimitedSink sink(MaxExpandedBytes);
    recording::Expansion expansion(reader, sink);
    try {
        expansion.Run();
    } catch (const sim::ReplayError& e) {
        // Refusing the input is a proper end for arbitrary bytes; only a malformed error message
        // makes it a fault.
        run.end = CompactRun::End::Refused;
        if (const std::string fault = ErrorTextFault(e.what(), MaxErrorLength); !fault.empty())
            run.fault = "expansion: " + fault;
        return std::nullopt;
    } catch (const sim::OutputError&) {
        run.end = CompactRun::End::OutputFull;
        return std::nullopt;
    }
    run.expandedBytes = sink.Text().size();
    return sink.Text();
}

// Here a refusal is a fault, since the input came out of Expand. The text returned may then be
// incomplete, so the caller must look at run.fault before using it.
std::string Compact(const std::string& whole, CompactRun& run)
{
    recording::MemorySource in(whole);
    recording::RecordingReader reader(in);
    recording::StringSink compact;
    recording::Compaction compaction(reader, compact);
    try {
        compaction.Run();
    } catch (const sim::ReplayError& e) {
        run.fault = std::string("an expanded recording does not compact: ") + e.what();
    }
    return compact.Text();
}

}  // namespace

CompactRun RunFuzzCompact(std::string_view bytes)
{
    CompactRun run;
    const auto whole = Expand(bytes, run);
    if (!whole)
        return run;
    const std::string again = Compact(*whole, run);
    if (!run.fault.empty())
        return run;
    // A run of its own, so that the result keeps the end and size of the first expansion.
    CompactRun second;
    // An empty optional differs from one with a value, so a second expansion that stops early is
    // reported here too.
    if (Expand(again, second) != whole)
        run.fault = "the compact form of an expanded recording expands otherwise";
    return run;
}

}  // namespace tamblo::fuzz
