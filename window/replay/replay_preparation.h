// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay_copies.h"
#include "replay/timeline.h"

namespace tamblo::window {

// Gets a recording ready to replay, a slice at a time, while the replay
// already plays: the compact form expanded into the whole one (Expansion),
// the whole form read and held to the format into the timeline, and the
// quiet replay behind it checking every event and keeping a copy of the
// game every few seconds (ReplayCopies). Each stage goes one event ahead of
// the next, so that the replay can play, and go to, every event checked so
// far. No call waits, and a slice ends when its time is up.
class ReplayPreparation {
public:
    // The longest whole form a replay takes, from a file or expanded from
    // the compact form: some 64 hours of play. A compact line may stand for
    // any number of ticks, so an expansion is held to it as it goes.
    static constexpr std::size_t MostWholeBytes = std::size_t{256} << 20;

    // `bytes`: a recording in either form; `mostWholeBytes`: how long its
    // expansion may grow.
    explicit ReplayPreparation(std::string bytes, std::size_t mostWholeBytes = MostWholeBytes);
    ~ReplayPreparation();
    ReplayPreparation(const ReplayPreparation&) = delete;
    ReplayPreparation& operator=(const ReplayPreparation&) = delete;

    // Works on until `now()` (milliseconds) reaches `untilMs`, looking at
    // the clock every few events, or until it is done, or, when given,
    // until about `mostEvents` more have been read; true once done.
    template <class Now>
    bool Advance(std::int64_t untilMs, Now now, std::int64_t mostEvents = INT64_MAX)
    {
        for (std::int64_t events = 0; !done_ && events < mostEvents; events += EventsBetweenLooks) {
            for (int n = 0; n < EventsBetweenLooks && !done_; ++n)
                Work();
            if (now() >= untilMs)
                break;
        }
        return done_;
    }
    // Works on until the first event is read, or the reading stopped
    // before it: the game's window can start then.
    void ReadFirstEvent();

    bool Done() const { return done_; }
    // How much of the recording has been read: 0 to 100.
    int Percent() const;

    // How long the replay is: the whole form tells it by its last line
    // before it is read; the compact form only as far as it is expanded.
    std::int64_t LengthMs() const;

    const Timeline& Events() const { return timeline_; }
    const ReplayCopies& Copies() const { return copies_; }

    // Where the reading stopped before the end, once it has: "line N:
    // REASON" (of the compact form when ExpansionFailed()), and whether
    // everything before it plays.
    const std::string& Error() const { return error_; }
    bool Playable() const { return playable_; }
    bool ExpansionFailed() const { return expansionFailed_; }

private:
    // Events read, then checked, between two looks at the clock.
    static constexpr int EventsBetweenLooks = 32;

    struct Reading;

    void Work();
    void Read();
    void Stop();

    bool expanded_;  // the recording came in the compact form
    std::optional<std::int64_t> lastMs_;  // the whole form's last event, by its last line
    std::unique_ptr<Reading> reading_;  // let go of once read
    Timeline timeline_;
    ReplayCopies copies_{timeline_};
    std::string error_;
    bool playable_ = true;
    bool expansionFailed_ = false;
    bool done_ = false;
};

}  // namespace tamblo::window
