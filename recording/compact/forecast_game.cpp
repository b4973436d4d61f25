// SPDX-License-Identifier: MIT
#include "compact/forecast_game.h"

#include "format/event_delivery.h"

namespace tamblo::recording {

// Runs the rules at times the caller gives and keeps clock_ in step with their timers, so that
// NextTick can tell which tick comes next. Each entry point sets now_ before the rules run,
// because a timer switched on by a handler reaches Follow through the observer and counts from
// now_.
ForecastGame::ForecastGame(std::uint32_t seed, NoticeListener& listener) : game_(seed), listener_(listener)
{
    game_.pf.ObserveTimers(this);
}

ForecastGame::~ForecastGame()
{
    game_.pf.ObserveTimers(nullptr);
}

void ForecastGame::Create(std::int64_t ms)
{
    now_ = ms;
    // The observer was attached only after game_ was built, so timers already on by then are
    // picked up here.
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        Follow(game_.pf.TimerAt(n));
    DeliverEvent({EventKind::FormCreate}, game_, *this);
}

// A tick that came late or early moves its timer's next forecast with it.
void ForecastGame::Deliver(std::int64_t ms, const GameEvent& event)
{
    now_ = ms;
    // Done before the handler, so that a handler switching its own timer off has the last word.
    if (event.kind == EventKind::Timer)
        Follow(game_.pf.TimerAt(event.number));
    DeliverEvent(event, game_, *this);
}

void ForecastGame::Dismiss(std::int64_t ms)
{
    now_ = ms;
    CloseNotice(game_.pf, *this);
}

std::optional<ForecastTick> ForecastGame::NextTick() const
{
    const auto earliest = clock_.Earliest();
    if (!earliest)
        return std::nullopt;
    return ForecastTick{clock_.NextDue(*earliest), *earliest};
}

void ForecastGame::Follow(const GameTimer& timer)
{
    if (timer.Enabled())
        clock_.Start(timer.Number(), timer.Interval(), now_);
    else
        clock_.Stop(timer.Number());
}

}  // namespace tamblo::recording
