// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "fake_host.h"
#include "core/form_core.h"
#include "format/recording_writer.h"
#include "bytes/string_sink.h"
#include "game/timer_clock.h"
#include "core/virtual_keys.h"

namespace tamblo::window::testing {

// The game of tests/sim/golden/nested-message.script played in the window
// core under a virtual clock, and recorded: seed 1, Enter and the pointer to
// x 170 at once; the ball is lost ("Game Over", 4560 ms), and while that box
// stays open (8 s) the first flame lands on the paddle and opens "Game
// Over!" over it (11200 ms); both close at 19200 ms. Every port's tests
// replay it (tests/window/common/nested-boxes.recording holds it) for a box
// held by a replay, and for a second one over it.
class NestedBoxesGame {
public:
    static constexpr std::int64_t BoxOpenMs = 8000;

    static std::string Recording()
    {
        NestedBoxesGame game;
        return game.Play();
    }

private:
    // The window's clock on a virtual one: each alarm rings at once, so
    // that each tick is taken at its own due time, lower timer first on a
    // tie, as in the simulator.
    class ClockHost final : public FakeHost {
    public:
        // The player closes each box BoxOpenMs after it opened, never before
        // one opened over it.
        void OpenBox(BoxId id, BoxKind kind, std::string_view text, bool held) override
        {
            FakeHost::OpenBox(id, kind, text, held);
            closesAt.push_back(now + BoxOpenMs);
        }
        void CloseBox(BoxId id) override
        {
            FakeHost::CloseBox(id);
            closesAt.pop_back();
        }
        std::vector<std::int64_t> closesAt;  // innermost last
    };

    // Writes every event at the virtual clock's time.
    class Writer final : public EventTap {
    public:
        explicit Writer(recording::ByteSink& out, const std::int64_t& now) : writer_(out), now_(now) { writer_.Header(1); }
        std::optional<std::uint32_t> Seed() override { return 1; }
        bool Drives() const override { return false; }
        void Reaching(const recording::GameEvent& event, const Playfield& pf) override
        {
            writer_.Handler(now_, event, pf);
        }
        void NoticeOpening(std::string_view text) override { writer_.Notice(now_, text); }
        void NoticeClosed() override { writer_.Dismiss(now_); }
        void End(const Playfield& pf) { writer_.End(now_, pf); }

    private:
        recording::RecordingWriter writer_;
        const std::int64_t& now_;
    };

    static constexpr std::int64_t GameMs = 15000;

    NestedBoxesGame() : writer_(out_, host_.now), form_(host_, &writer_) {}

    std::string Play()
    {
        form_.Start();
        form_.KeyDown(vk::Return);
        form_.MouseMove(170, 0, false);
        RunUntil(GameMs);
        writer_.End(form_.Field());
        return out_.Text();
    }

    // The clock runs on past `end` until every box has closed, as the
    // simulator's does.
    void RunUntil(std::int64_t end)
    {
        for (;;) {
            const bool open = !host_.closesAt.empty();
            const std::int64_t limit = open ? host_.closesAt.back() : end;
            if (host_.alarm && *host_.alarm <= limit) {
                host_.now = std::max(host_.now, *host_.alarm);
                host_.alarm.reset();
                form_.AlarmRang(host_.now);
                continue;
            }
            if (!open)
                break;
            host_.now = std::max(host_.now, limit);
            form_.AnswerBox(host_.Innermost(), BoxAnswer::Ok);
        }
        host_.now = std::max(host_.now, end);
    }

    recording::StringSink out_;
    ClockHost host_;
    Writer writer_;
    FormCore form_;
};

}  // namespace tamblo::window::testing
