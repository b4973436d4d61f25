// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace tamblo::window {

// Ends the game the way closing its window does when the program is told to
// stop: kill (SIGTERM), Ctrl-C in the terminal (SIGINT) or the end of the
// session (SIGHUP). Every event loop ends, open message boxes included, and
// the program goes on to its usual end, so a recording is finished with its
// last line. A signal handler may do almost nothing, so it only writes a byte
// to a pipe that the event loop watches.
//
// It also ignores SIGPIPE: a recording written into a pipe whose reader has
// gone fails like a full disk, and the game goes on.
class StopSignals : public QObject {
    Q_OBJECT

public:
    StopSignals();
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // False when the pipe could not be made (the signals then act as usual).
    bool Installed() const { return notifier_ != nullptr; }

private:
    void Stop();

    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tamblo::window
