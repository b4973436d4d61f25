// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recorded_event.h"
#include "replay_check.h"
#include "rules.h"

namespace tamblo::recording {

// Where a replay's lines come from, one at a time and in order: a recording
// being read, a recording held in memory, or the compact form expanding.
class LineSource {
public:
    // The next line into `line`, whose text keeps its room; false where the
    // lines stop (a source that meets a bad line throws ReplayError itself).
    virtual bool Next(RecordedEvent& line) = 0;
    // The line that follows a message the game opens with `text`: the
    // compact form times it without repeating its text.
    virtual bool NextNotice(std::string_view /*text*/, RecordedEvent& line) { return Next(line); }

protected:
    ~LineSource() = default;
};

// What a replay plays its lines into: a Game, under whatever else the
// driver adds (a printout, the compact form's clock, a window).
class StepTarget {
public:
    // The playfield each line is checked against.
    virtual const Playfield& Field() const = 0;
    // Runs the line's handler. A message the rules open meanwhile goes to
    // ReplayStepper::Opening, and one that differs from the recording's
    // throws StepDiverged out of the rules.
    virtual void Run(const RecordedEvent& line) = 0;
    // Closes the innermost message and runs what remains of it.
    virtual void Dismiss(const RecordedEvent& line) = 0;

protected:
    ~StepTarget() = default;
};

// Thrown out of the rules by a target whose game opened another message
// than the recording's: the rules take the message back, and the step ends.
struct StepDiverged {};

// Plays a recording's lines into a game, one line a step, and decides for
// every replay what each line means: an event must find the playfield as
// it was recorded (and its timer on), a message must be the one the game
// opens as the line before it plays, a 'dismiss' needs a message open, and
// the 'end' must describe the game as it stands.
class ReplayStepper {
public:
    enum class Step {
        Handled,    // an event reached its handler
        Dismissed,  // the innermost message closed and its remainder ran
        Ended,      // the 'end' line, and the game is as it says
        Stopped,    // the lines stopped before the 'end'
        Diverged,   // the game went another way: Difference() says how
    };

    ReplayStepper(LineSource& lines, StepTarget& target) : lines_(lines), target_(target) {}
    ReplayStepper(const ReplayStepper&) = delete;
    ReplayStepper& operator=(const ReplayStepper&) = delete;

    // Reads the next line and plays it.
    Step Play();

    // The rules open a message with `text`, from inside Run: the next line
    // must be it. Empty, or what differs (and then Play says Diverged). Where
    // the lines stop just before it, the message stays open and Play says
    // Stopped.
    const std::string& Opening(std::string_view text);
    // The same, for a target that runs the rules itself: a message that
    // differs throws StepDiverged out of them.
    void Open(std::string_view text);

    // The line played last (the message's, when one opened with it), and how
    // many lines have been read.
    const RecordedEvent& Line() const { return opened_ ? notice_ : line_; }
    std::int64_t Read() const { return read_; }
    // The message line read last.
    const RecordedEvent& Notice() const { return notice_; }
    // What differs, worded to follow "replay diverged: ".
    const std::string& Difference() const { return difference_; }

private:
    Step Handle();
    Step Played(bool dismiss);
    Step Diverge(std::string what);

    LineSource& lines_;
    StepTarget& target_;
    RecordedEvent line_;    // the line being played, its room kept
    RecordedEvent notice_;  // the message it opened
    bool opened_ = false;
    bool stopped_ = false;
    std::string difference_;
    std::int64_t read_ = 0;
};

}  // namespace tamblo::recording
