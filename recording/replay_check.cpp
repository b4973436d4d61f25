// SPDX-License-Identifier: MIT
#include "replay_check.h"

#include "event_line.h"
#include "playfield_check.h"

namespace tamblo::recording {

// Compares the playfield with what was recorded, looking at the timer first, so that a timer found
// off is named in the message instead of showing only as two differing check values.
std::string ReplayMismatch(const RecordedEvent& recorded, const Playfield& pf)
{
    const GameEvent& event = recorded.event;
    if (event.kind == EventKind::Timer && !pf.TimerAt(event.number).Enabled())
        return "expected " + Described(recorded) + ", got Timer" + std::to_string(event.number) + " off";
    if (const std::uint64_t check = PlayfieldCheck(pf); check != recorded.check)
        return "expected state " + CheckText(recorded.check) + ", got state " + CheckText(check);
    return {};
}

}  // namespace tamblo::recording
