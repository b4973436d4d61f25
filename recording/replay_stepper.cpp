// SPDX-License-Identifier: MIT
#include "replay_stepper.h"

#include "replay_check.h"

namespace tamblo::recording {

ReplayStepper::Step ReplayStepper::Play()
{
    opened_ = false;
    stopped_ = false;
    difference_.clear();
    if (!host_.Next(line_))
        return Step::Stopped;
    switch (line_.event.kind) {
    case EventKind::Notice:
        return Diverge(UnopenedNotice(line_));
    case EventKind::Dismiss:
        if (host_.Field().OpenNotices.Open() == 0)
            return Diverge(std::string(DismissWithoutNotice));
        return Played(true);
    case EventKind::End:
        if (std::string difference = EndMismatch(line_, host_.Field()); !difference.empty())
            return Diverge(std::move(difference));
        return Step::Ended;
    default:
        return Handle();
    }
}

// The check comes before the handler: it holds the playfield as the
// recorded handler found it.
ReplayStepper::Step ReplayStepper::Handle()
{
    if (std::string mismatch = ReplayMismatch(line_, host_.Field()); !mismatch.empty())
        return Diverge(std::move(mismatch));
    return Played(false);
}

// A message the rules opened meanwhile may have gone another way, or found
// the lines stopped before it.
ReplayStepper::Step ReplayStepper::Played(bool dismiss)
{
    if (dismiss)
        host_.Dismiss(line_);
    else
        host_.Run(line_);
    if (!difference_.empty())
        return Step::Diverged;
    if (stopped_)
        return Step::Stopped;
    return dismiss ? Step::Dismissed : Step::Handled;
}

const std::string& ReplayStepper::Opening(std::string_view text)
{
    if (!host_.NextNotice(text, notice_)) {
        stopped_ = true;  // the lines stop just before the message
        return difference_;
    }
    opened_ = true;
    difference_ = NoticeMismatch(notice_, text);
    return difference_;
}

ReplayStepper::Step ReplayStepper::Diverge(std::string what)
{
    difference_ = std::move(what);
    return Step::Diverged;
}

}  // namespace tamblo::recording
