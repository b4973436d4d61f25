// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/event_clock.h"
#include "core/form_host.h"
#include "core/replay_timer.h"
#include "game/rules.h"
#include "game/timer_clock.h"

namespace tamblo::window {

// What a timer does that the machine kept from firing for a whole interval
// or more (a busy machine, a page in a background tab).
enum class LateTicks {
    // It fires once, and its next tick is one interval after that: a late
    // tick only slows the game down, nothing catches up (the desktop).
    SlowDown,
    // Every tick that fell due meanwhile fires, in order, each at its own
    // moment: the game catches up with the clock (the page).
    CatchUp,
};

// The game's clock in the window, the same on every port: the five timers'
// due times (TimerClock) and the replay's call back, on the one alarm the
// port gives (FormHost::SetAlarm). A tick is the game's at the moment it fell
// due, however late the port rang; so is everything its handler does (a
// timer switched on in a tick counts from the tick's moment), and so a
// recording writes it. A tick that follows an event stamped later than its
// due time takes that event's moment, since time never goes back. On the
// desktop its timer's next tick falls one interval after the tick's moment,
// as ForecastGame foretells it; a catch-up keeps every due time.
class WindowClock final : public TimerObserver, public ReplayTimer, public EventClock {
public:
    WindowClock(Playfield& pf, FormHost& host, LateTicks late);
    ~WindowClock();
    WindowClock(const WindowClock&) = delete;
    WindowClock& operator=(const WindowClock&) = delete;

    LateTicks Late() const { return late_; }
    void SetLate(LateTicks late) { late_ = late; }

    // A moment for an event that happens now.
    std::int64_t Now();
    // Inside an event: the moment timers switched on count from. Enter
    // gives what stood before, for Leave to put back (events nest: a
    // message closed inside a replay's step).
    struct Scope {
        bool inEvent;
        std::int64_t moment;
    };
    Scope Enter(std::int64_t moment);
    void Leave(Scope before);

    // Starts the timers that are on, from the moment; nothing while paused.
    void ArmEnabled(std::int64_t moment);
    // While paused the game's timers do not tick whatever their flags say
    // (a replay fires the handlers itself). After a pause, ArmEnabled starts
    // those that are on, each with a full interval.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    bool Running(int n) const { return timers_.IsOn(n); }

    // The alarm rang at `nowMs`: of the timers due by then, the one whose
    // tick's moment comes first; 0 for none.
    int NextDue(std::int64_t nowMs) const;
    // Takes timer n's tick, rung at `nowMs`: its moment, and its next tick
    // one interval after that.
    std::int64_t Take(int n, std::int64_t nowMs);
    // A catch-up returns to the port after SliceMs, every TicksBetweenLooks
    // ticks: true once it has run that long (the rest rings at once).
    bool SliceOver(int fired, std::int64_t rungMs) const;
    // The alarm rang at `nowMs` and every tick due by then was taken (or,
    // with `cut`, only those before the first one left).
    void Taken(std::int64_t nowMs, bool cut);
    // Where the game's FormCreate stood on the clock.
    void SetOrigin(std::int64_t moment) { origin_ = moment; takenUpTo_ = moment; }
    // Milliseconds from FormCreate to the moment up to which every tick has
    // been taken: the game stands where the simulator stands after that long.
    std::int64_t GameMs() const { return takenUpTo_ - origin_; }
    // The replay's call back, if due by now (it is then no longer due).
    bool TakeReplayDue();
    // Whether a catch-up of call backs begun at `rungMs` goes on.
    bool CatchesUp(std::int64_t rungMs) const;
    // The port's alarm has rung: it holds none now.
    void Rang() { alarmAt_.reset(); }
    // Sets the port's alarm to the first thing due; false when it refuses.
    bool Arm();

    // What the replay's call back runs.
    void WhenReplayDue(std::function<void()> then) { replayDue_ = std::move(then); }
    void ReplayDue() const;
    // A replay's clock runs this many times as fast as the port's.
    void SetReplayRate(double rate) { replayRate_ = rate; }

    // TimerObserver
    void TimerEnabledChanged(const GameTimer& timer) override;
    // ReplayTimer
    void CallBackIn(std::int64_t ms) override;
    void CancelCallBack() override;
    std::int64_t NowMs() const override;
    // EventClock
    std::int64_t EventMs() const override;

    static constexpr std::int64_t SliceMs = 30;
    static constexpr int TicksBetweenLooks = 64;

private:
    std::int64_t MomentOf(int n, std::int64_t due, std::int64_t nowMs) const;

    Playfield& pf_;
    FormHost& host_;
    LateTicks late_;
    TimerClock timers_;
    bool paused_ = false;
    bool inEvent_ = false;
    std::int64_t moment_ = 0;  // the event's, while inEvent_
    std::int64_t last_ = 0;    // the latest moment given out
    std::int64_t origin_ = 0;
    std::int64_t takenUpTo_ = 0;
    std::optional<std::int64_t> replayAt_;  // on the port's clock
    std::optional<std::int64_t> alarmAt_;   // the alarm the port holds
    std::function<void()> replayDue_;
    double replayRate_ = 1;
};

}  // namespace tamblo::window
