// SPDX-License-Identifier: MIT
#include "format/replay_check.h"

#include "format/clock_text.h"
#include "format/event_line.h"
#include "format/line_message.h"
#include "format/playfield_check.h"
#include "bytes/quoted.h"
#include "format/state_words.h"

namespace tamblo::recording {

// Compares a running replay with its recording and words the difference; from the Mismatch
// functions an empty string means that the two agree. ReplayMismatch looks at the state before an
// event and EndMismatch at the state words of the last line, while NoticeMismatch and
// UnopenedNotice deal with messages. DivergenceMessage and DivergenceForPlayer word the outcome
// for different readers.
std::string ReplayMismatch(const RecordedEvent& recorded, const Playfield& pf)
{
    const GameEvent& event = recorded.event;
    // The hash below covers the timer flags too, but would show only two differing numbers; this
    // names the timer.
    if (event.kind == EventKind::Timer && !pf.TimerAt(event.number).Enabled())
        return "expected " + Described(recorded) + ", got Timer" + std::to_string(event.number) + " off";
    if (const std::uint64_t check = PlayfieldCheck(pf); check != recorded.check)
        return "expected state " + CheckText(recorded.check) + ", got state " + CheckText(check);
    return {};
}

std::string EndMismatch(const RecordedEvent& end, const Playfield& pf)
{
    char words[MaxStateWordsLength];
    const std::size_t length = FormatStateWords(words, pf);
    return DifferingWords(end.text, std::string_view(words, length));
}

std::string NoticeMismatch(const RecordedEvent& recorded, std::string_view text)
{
    // Both the kind and the text must match: a recorded Timer event here is a mismatch whatever
    // the message says.
    if (recorded.event.kind == EventKind::Notice && recorded.text == text)
        return {};
    const std::string_view notice = EventName(GameEvent{EventKind::Notice});
    return "expected " + Described(recorded) + ", got " + std::string(notice) + " " + Quoted(text);
}

std::string UnopenedNotice(const RecordedEvent& recorded)
{
    return "expected " + Described(recorded) + ", got no message";
}

std::string DivergenceMessage(long long line, std::string_view what)
{
    return AtLine(line, "replay diverged: " + std::string(what));
}

std::string DivergenceForPlayer(std::int64_t ms)
{
    return "This recording and this Tamblo disagree at " + ClockText(ms)
        + " into the game: the recording may come from another version of Tamblo, or may have been edited.";
}

}  // namespace tamblo::recording
