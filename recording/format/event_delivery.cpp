// SPDX-License-Identifier: MIT
#include "format/event_delivery.h"

namespace tamblo::recording {

// Switches on the event's kind to call one handler; a timer's number picks which timer fires, a
// mouse press passes no position, and kinds without a case do nothing.
void DeliverEvent(const GameEvent& event, Game& game, PlatformPort& port)
{
    Playfield& pf = game.pf;
    switch (event.kind) {
    case EventKind::FormCreate: FormCreate(pf, port); break;
    case EventKind::Timer: FireTimer(event.number, game, port); break;
    case EventKind::KeyDown: FormKeyDown(pf, static_cast<std::uint16_t>(event.number)); break;
    case EventKind::MouseDown: FormMouseDown(pf); break;
    case EventKind::MouseMove: FormMouseMove(pf, event.x, event.y); break;
    default: break;
    }
}

}  // namespace tamblo::recording
