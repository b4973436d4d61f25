// SPDX-License-Identifier: MIT
#include "replay_stepper.h"

#include "replay_check.h"

namespace tamblo::recording {

ReplayStepper::Step ReplayStepper::Play()
{
    opened_ = false;
    stopped_ = false;
    difference_.clear();
    if (!lines_.Next(line_))
        return Step::Stopped;
    ++read_;
    switch (line_.event.kind) {
    case EventKind::Notice:
        return Diverge(UnopenedNotice(line_));
    case EventKind::Dismiss:
        if (target_.Field().OpenNotices.Open() == 0)
            return Diverge(std::string(DismissWithoutNotice));
        return Outcome(Step::Dismissed, [this] { target_.Dismiss(line_); });
    case EventKind::End:
        if (std::string difference = EndMismatch(line_, target_.Field()); !difference.empty())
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
    if (std::string mismatch = ReplayMismatch(line_, target_.Field()); !mismatch.empty())
        return Diverge(std::move(mismatch));
    return Outcome(Step::Handled, [this] { target_.Run(line_); });
}

// A message the rules opened meanwhile may have gone another way, or found
// the lines stopped before it.
template <typename Running> ReplayStepper::Step ReplayStepper::Outcome(Step played, Running&& run)
{
    try {
        run();
    } catch (const StepDiverged&) {
        return Step::Diverged;
    }
    if (!difference_.empty())
        return Step::Diverged;
    return stopped_ ? Step::Stopped : played;
}

const std::string& ReplayStepper::Opening(std::string_view text)
{
    if (!lines_.NextNotice(text, notice_)) {
        stopped_ = true;  // the lines stop just before the message
        return difference_;
    }
    opened_ = true;
    ++read_;
    difference_ = NoticeMismatch(notice_, text);
    return difference_;
}

ReplayStepper::Step ReplayStepper::Diverge(std::string what)
{
    difference_ = std::move(what);
    return Step::Diverged;
}

}  // namespace tamblo::recording
