// SPDX-License-Identifier: MIT
#include "event_delivery.h"

namespace tamblo::recording {

// Routes an event by its kind to one rules handler, passing just what that handler takes: a timer
// or key number, a move's position, and no position for a press.
void DeliverEvent(const GameEvent& event, Playfield& pf, PlatformPort& port)
{
    switch (event.kind) {
    case EventKind::FormCreate: FormCreate(pf, port); break;
    case EventKind::Timer: FireTimer(event.number, pf, port); break;
    case EventKind::KeyDown: FormKeyDown(pf, port, static_cast<std::uint16_t>(event.number)); break;
    case EventKind::MouseDown: FormMouseDown(pf); break;
    case EventKind::MouseMove: FormMouseMove(pf, port, event.x, event.y); break;
    default: break;
    }
}

}  // namespace tamblo::recording
