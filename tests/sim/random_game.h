// SPDX-License-Identifier: MIT
// A game played at random at a person's pace, recorded as a window records
// it: for the tests of the compact form and of links, and for the benchmark
// of how long a game's link grows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "compact/forecast_game.h"
#include "format/recording_writer.h"
#include "bytes/string_sink.h"

namespace tamblo::sim {

// A game played at random, at a person's pace, recorded as the window
// records it: the ticks come a little late at random, as a window's timers
// do, messages open a millisecond after their event now and then, and stay
// open a while.
class RandomGame final : public recording::NoticeListener {
public:
    RandomGame(std::uint32_t seed, bool lateTicks) : random_(seed), lateTicks_(lateTicks), writer_(sink_)
    {
        writer_.Header(seed);
        game_.emplace(seed, *this);
        writer_.Handler(0, {recording::EventKind::FormCreate}, game_->Field());
        game_->Create(0);
    }

    std::string Play(std::int64_t lengthMs)
    {
        std::int64_t input = Pace();
        while (now_ < lengthMs) {
            const auto tick = game_->NextTick();
            const std::int64_t tickAt = tick ? std::max(now_, tick->ms + Lateness()) : lengthMs;
            const std::int64_t nextInput = Open() > 0 ? closesAt_ : input;
            if (tick && tickAt <= nextInput) {
                Handle(tickAt, {recording::EventKind::Timer, tick->timer});
            } else if (Open() > 0) {
                now_ = std::max(now_, closesAt_);
                writer_.Dismiss(now_);
                game_->Dismiss(now_);
                closesAt_ = now_ + Below(3000);
            } else {
                Handle(std::max(now_, input), Input());
                input = now_ + Pace();
            }
        }
        while (Open() > 0) {
            writer_.Dismiss(now_);
            game_->Dismiss(now_);
        }
        writer_.End(now_ + 1, game_->Field());
        return sink_.Text();
    }

    void Opened(std::string_view text) override
    {
        now_ += Below(2);
        writer_.Notice(now_, text);
        closesAt_ = now_ + Below(3000);
    }

private:
    int Open() const { return game_->Field().OpenNotices.Open(); }
    std::int64_t Below(std::int64_t n) { return std::uniform_int_distribution<std::int64_t>(0, n - 1)(random_); }
    std::int64_t Pace() { return 100 + Below(500); }
    std::int64_t Lateness() { return lateTicks_ && Below(2) == 0 ? Below(4) : 0; }

    recording::GameEvent Input()
    {
        const auto x = static_cast<std::int32_t>(Below(400)) - 15;
        const auto y = static_cast<std::int32_t>(Below(420)) - 10;
        switch (Below(4)) {
        case 0: return {recording::EventKind::KeyDown, Below(3) == 0 ? 13 : 37 + static_cast<std::int32_t>(Below(4))};
        case 1: return {recording::EventKind::MouseDown, 0, x, y};
        default: return {recording::EventKind::MouseMove, 0, x, y};
        }
    }

    void Handle(std::int64_t ms, const recording::GameEvent& event)
    {
        now_ = ms;
        writer_.Handler(ms, event, game_->Field());
        game_->Deliver(ms, event);
    }

    std::mt19937 random_;
    bool lateTicks_;
    recording::StringSink sink_;
    recording::RecordingWriter writer_;
    std::optional<recording::ForecastGame> game_;
    std::int64_t now_ = 0;
    std::int64_t closesAt_ = 0;
};

}  // namespace tamblo::sim
