// SPDX-License-Identifier: MIT
#include "quiet_replay.h"

#include "event_delivery.h"

namespace tamblo::window {
namespace {

using Step = recording::ReplayStepper::Step;

}  // namespace

QuietReplay::QuietReplay(const Timeline& timeline, const GameCopy& from)
    : timeline_(timeline), state_(from), reached_(from.played)
{
}

bool QuietReplay::PlayTo(std::int64_t count)
{
    while (!stopped_ && state_.played < count) {
        const Step step = stepper_.Play();
        stopped_ = step != Step::Handled && step != Step::Dismissed;
        if (!stopped_)
            reached_ = state_.played;
    }
    return !stopped_;
}

bool QuietReplay::Next(recording::RecordedEvent& line)
{
    if (state_.played >= timeline_.Size())
        return false;
    timeline_.Read(state_.played++, line);
    return true;
}

void QuietReplay::Run(const recording::RecordedEvent& line)
{
    recording::DeliverEvent(line.event, state_.game, *this);
}

void QuietReplay::Dismiss(const recording::RecordedEvent&)
{
    CloseNotice(state_.game.pf, *this);
}

// Whether the recording has the message, the stepper decides; past one it
// has not, the quiet replay goes no further.
void QuietReplay::ShowNotice(std::string_view text)
{
    stepper_.Opening(text);
}

}  // namespace tamblo::window
