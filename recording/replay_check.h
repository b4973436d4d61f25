// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "recorded_event.h"
#include "rules.h"

namespace tamblo::recording {

// Whether the playfield is as the recorded event found it when it was
// recorded: its timer on, and the same check value. Returns what differs,
// worded to follow "replay diverged: ", or an empty string (no allocation).
// The window's replay and tamblo-sim's both check every event with this.
std::string ReplayMismatch(const RecordedEvent& recorded, const Playfield& pf);

}  // namespace tamblo::recording
