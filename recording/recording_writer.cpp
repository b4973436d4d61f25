// SPDX-License-Identifier: MIT
#include "recording_writer.h"

#include <string>

#include "event_line.h"
#include "line_builder.h"
#include "playfield_check.h"
#include "state_words.h"

namespace tamblo::recording {

// Writes a recording as lines of text: the header and seed, a line for each event, and 'end' with
// the playfield's state in words. Header, Notice and End flush at once; the other lines flush only
// when FlushEveryMs has passed since the last flush. That interval is measured in the recording's
// own times, so Header starts it at 0.
void RecordingWriter::Header(std::uint32_t seed)
{
    char line[64];
    LineBuilder builder(line);
    const std::size_t length = builder.Text(Magic).Text(" ").Number(Version).Text("\nseed ").Number(seed).Text("\n").Length();
    Write(line, length);
    Flush(0);
}

void RecordingWriter::Handler(std::int64_t ms, const GameEvent& event, const Playfield& pf)
{
    char line[MaxEventLineLength];
    // The check is taken from `pf` as it stands at this call, so the call must come before the
    // handler changes it: a replay compares at that point.
    Write(line, FormatEventLine(line, ms, event, PlayfieldCheck(pf)));
    FlushIfDue(ms);
}

// A message can stay open for as long as the player likes: what led to it
// is on disk before it opens.
void RecordingWriter::Notice(std::int64_t ms, std::string_view text)
{
    std::string line = std::to_string(ms) + " notice ";
    for (char c : text)
        line += c == '\n' || c == '\r' ? ' ' : c;  // one line, whatever the text
    line += '\n';
    Write(line.data(), line.size());
    Flush(ms);
}

void RecordingWriter::Dismiss(std::int64_t ms)
{
    char line[48];
    LineBuilder builder(line);
    Write(line, builder.Number(ms).Text(" dismiss\n").Length());
    FlushIfDue(ms);
}

void RecordingWriter::End(std::int64_t ms, const Playfield& pf)
{
    char line[48 + MaxStateWordsLength];
    LineBuilder builder(line);
    builder.Number(ms).Text(" end ");
    // The state words go straight into the buffer behind the builder's text, and the newline after
    // them.
    std::size_t length = builder.Length();
    length += FormatStateWords(line + length, pf);
    line[length++] = '\n';
    Write(line, length);
    Flush(ms);
}

void RecordingWriter::Write(const char* text, std::size_t length)
{
    out_.write(text, static_cast<std::streamsize>(length));
}

void RecordingWriter::FlushIfDue(std::int64_t ms)
{
    // Looked at only when a line is written; no timer flushes in between.
    if (ms - lastFlushMs_ >= FlushEveryMs)
        Flush(ms);
}

void RecordingWriter::Flush(std::int64_t ms)
{
    out_.flush();
    lastFlushMs_ = ms;
}

}  // namespace tamblo::recording
