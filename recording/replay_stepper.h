// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "recorded_event.h"
#include "replay_check.h"
#include "rules.h"

namespace tamblo::recording {

// What a replay gives the stepper: the lines it plays, one at a time and in
// order (a recording being read, a recording held in memory, or the compact
// form expanding), and the game it plays them into, under whatever else it
// adds (a printout, the compact form's clock, a window).
class StepperHost {
public:
    // The next line into `line`, whose text keeps its room; false where the
    // lines stop (a host that meets a bad line throws ReplayError itself).
    virtual bool Next(RecordedEvent& line) = 0;
    // The line that follows a message the game opens with `text`: the
    // compact form times it without repeating its text.
    virtual bool NextNotice(std::string_view /*text*/, RecordedEvent& line) { return Next(line); }

    // The playfield each line is checked against.
    virtual const Playfield& Field() const = 0;
    // Runs the line's handler. A message the rules open meanwhile goes to
    // ReplayStepper::Opening; one that differs from the recording's still
    // opens, and the game, gone another way, is played no further.
    virtual void Run(const RecordedEvent& line) = 0;
    // Closes the innermost message and runs what remains of it.
    virtual void Dismiss(const RecordedEvent& line) = 0;

protected:
    ~StepperHost() = default;
};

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

    explicit ReplayStepper(StepperHost& host) : host_(host) {}
    ReplayStepper(const ReplayStepper&) = delete;
    ReplayStepper& operator=(const ReplayStepper&) = delete;

    // Reads the next line and plays it.
    Step Play();

    // The rules open a message with `text`, from inside Run or Dismiss (a
    // win's fall test runs as its message closes): the next line
    // must be it. Empty, or what differs (and then Play says Diverged). Where
    // the lines stop just before it, the message stays open and Play says
    // Stopped.
    const std::string& Opening(std::string_view text);

    // The line played last (the message's, when one opened with it).
    const RecordedEvent& Line() const { return opened_ ? notice_ : line_; }
    // The message line read last.
    const RecordedEvent& Notice() const { return notice_; }
    // What differs, worded to follow "replay diverged: ".
    const std::string& Difference() const { return difference_; }

private:
    Step Handle();
    Step Played(bool dismiss);
    Step Diverge(std::string what);

    StepperHost& host_;
    RecordedEvent line_;    // the line being played, its room kept
    RecordedEvent notice_;  // the message it opened
    bool opened_ = false;
    bool stopped_ = false;
    std::string difference_;
};

}  // namespace tamblo::recording
