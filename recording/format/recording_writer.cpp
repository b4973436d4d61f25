// SPDX-License-Identifier: MIT
#include "format/recording_writer.h"

#include <string>

#include "format/event_line.h"
#include "format/line_builder.h"
#include "format/playfield_check.h"
#include "format/state_words.h"

namespace tamblo::recording {

// Turns the steps of a game into lines of text and hands them to the sink. The methods build their
// text first, then Write passes it on, flushes and moves the offset. Header puts out two lines in
// one write and belongs before the rest. Notice and Dismiss also keep the number of open messages,
// which returns to zero only when they come in pairs.
void RecordingWriter::Header(std::uint32_t seed)
{
    char line[64];
    LineBuilder builder(line);
    const std::size_t length = builder.Text(Magic).Text(" ").Number(Version).Text("\nseed ").Number(seed).Text("\n").Length();
    Write(line, length);
}

void RecordingWriter::Handler(std::int64_t ms, const GameEvent& event, const Playfield& pf)
{
    char line[MaxEventLineLength];
    Write(line, FormatEventLine(line, ms, event, PlayfieldCheck(pf)));
}

void RecordingWriter::Notice(std::int64_t ms, std::string_view text)
{
    const std::string line = FormatNoticeLine(ms, text);
    Write(line.data(), line.size());
    ++openNotices_;
}

void RecordingWriter::Dismiss(std::int64_t ms)
{
    char line[48];
    LineBuilder builder(line);
    builder.Number(ms).Text(" ").Text(EventName(GameEvent{EventKind::Dismiss})).Text("\n");
    Write(line, builder.Length());
    --openNotices_;
}

void RecordingWriter::End(std::int64_t ms, const Playfield& pf)
{
    char line[48 + MaxStateWordsLength];
    LineBuilder builder(line);
    builder.Number(ms).Text(" ").Text(EventName(GameEvent{EventKind::End})).Text(" ");
    // The state words go straight after the text already built, and the newline that
    // FormatStateWords leaves out is added by hand.
    std::size_t length = builder.Length();
    length += FormatStateWords(line + length, pf);
    line[length++] = '\n';
    Write(line, length);
}

// Each line on its way at once: the game may be killed at any moment.
void RecordingWriter::Again(const RecordedEvent& line)
{
    switch (line.event.kind) {
    case EventKind::Notice: Notice(line.ms, line.text); return;
    case EventKind::Dismiss: Dismiss(line.ms); return;
    case EventKind::End: return;
    default: {
        char text[MaxEventLineLength];
        // Writes the check value that was read, not a new hash, since there is no playfield here
        // to take one from.
        Write(text, FormatEventLine(text, line.ms, line.event, line.check));
        return;
    }
    }
}

void RecordingWriter::Write(const char* text, std::size_t length)
{
    out_.Write(text, length);
    out_.Flush();
    offset_ += length;
}

}  // namespace tamblo::recording
