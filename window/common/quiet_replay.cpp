// SPDX-License-Identifier: MIT
#include "quiet_replay.h"

#include "event_delivery.h"
#include "replay_check.h"

namespace tamblo::window {
namespace {

using recording::EventKind;

// A message the recording does not have: thrown out of the rules, which
// take the message back.
struct NotAsRecorded {};

}  // namespace

QuietReplay::QuietReplay(const Timeline& timeline, const GameCopy& from)
    : timeline_(timeline), state_(from), reached_(from.played)
{
}

bool QuietReplay::PlayTo(std::int64_t count)
{
    while (!stopped_ && state_.played < count) {
        stopped_ = !PlayOne();
        if (!stopped_)
            reached_ = state_.played;
    }
    return !stopped_;
}

bool QuietReplay::PlayOne()
{
    if (state_.played >= timeline_.Size())
        return false;
    switch (timeline_.KindAt(state_.played)) {
    case EventKind::Notice:
    case EventKind::End: return false;
    case EventKind::Dismiss: return Dismiss();
    default: return Handle();
    }
}

bool QuietReplay::Dismiss()
{
    if (state_.game.pf.OpenNotices.Open() == 0)
        return false;
    ++state_.played;
    try {
        CloseNotice(state_.game.pf, *this);
    } catch (const NotAsRecorded&) {
        return false;
    }
    return true;
}

bool QuietReplay::Handle()
{
    const recording::RecordedEvent& recorded = timeline_.Read(state_.played, event_);
    if (!recording::ReplayMismatch(recorded, state_.game.pf).empty())
        return false;
    ++state_.played;
    const recording::GameEvent event = recorded.event;  // a message's line is read into the same place
    try {
        recording::DeliverEvent(event, state_.game, *this);
    } catch (const NotAsRecorded&) {
        return false;
    }
    return true;
}

// The message is the recording's next line; the rules have already put it
// on their stack.
void QuietReplay::ShowNotice(std::string_view text)
{
    const std::int64_t next = state_.played;
    if (next >= timeline_.Size() || timeline_.KindAt(next) != EventKind::Notice
        || !recording::NoticeMismatch(timeline_.Read(next, event_), text).empty())
        throw NotAsRecorded{};
    ++state_.played;
}

}  // namespace tamblo::window
