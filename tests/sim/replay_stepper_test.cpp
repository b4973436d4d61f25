// SPDX-License-Identifier: MIT
// What each line means to every replay, decided by the one stepper: lines
// that the reader lets through but the game does not make (the compact
// form's expansion, a recording edited in memory) included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "event_delivery.h"
#include "playfield_check.h"
#include "replay_check.h"
#include "replay_stepper.h"
#include "state_words.h"

namespace tamblo::recording {
namespace {

using Step = ReplayStepper::Step;

// Lines from memory, and a game played as tamblo-sim's replay plays it.
class SteppedGame final : public StepperHost, public PlatformPort {
public:
    SteppedGame(Game game, std::vector<RecordedEvent> lines) : game_(game), lines_(std::move(lines)) {}

    bool Next(RecordedEvent& line) override
    {
        if (next_ >= lines_.size())
            return false;
        line = lines_[next_++];
        return true;
    }
    const Playfield& Field() const override { return game_.pf; }
    // Passing itself as the port brings a message that a handler opens back to ShowNotice, and
    // from there to the stepper, which holds its text against the next recorded line.
    void Run(const RecordedEvent& line) override { DeliverEvent(line.event, game_, *this); }
    void Dismiss(const RecordedEvent&) override { CloseNotice(game_.pf, *this); }
    void ShowNotice(std::string_view text) override
    {
        stepper.Opening(text);
    }
    void HideCursor() override {}

    const Game& State() const { return game_; }

    // Declared ahead of game_, lines_ and next_, and so constructed before them: its constructor
    // must not call back into the host, which has no lines and no playfield to give yet.
    ReplayStepper stepper{*this};

private:
    Game game_;
    std::vector<RecordedEvent> lines_;
    std::size_t next_ = 0;
};

// `pf` is the playfield the line claims to have been recorded on. Its check goes into the line, so
// a `pf` unlike the game's makes a recording that has drifted from the game.
RecordedEvent Line(EventKind kind, const Playfield& pf, std::int32_t number = 0, std::string text = {})
{
    RecordedEvent line;
    line.event = {kind, number};
    line.check = PlayfieldCheck(pf);
    line.text = std::move(text);
    return line;
}

std::string Words(const Playfield& pf)
{
    char words[MaxStateWordsLength];
    return {words, FormatStateWords(words, pf)};
}

// A game whose next Timer1 tick loses the ball.
Game Falling()
{
    Game game(5);
    LaunchBall(game.pf);
    game.pf.Ball.Top = 450;
    // The origin moves with the ball, so that the flight and the ball's place agree on the height
    // it falls from.
    game.pf.BallOriginY = 450;
    return game;
}

TEST(ReplayStepper, DecidesWhatEachLineMeans)
{
    const Game fresh(5);
    const Game falling = Falling();
    Playfield other = fresh.pf;
    other.Board.Left += 10;
    Playfield fallen = falling.pf;  // as the end finds it once the ball is lost
    {
        // Plays the lost tick and closes its message without a stepper, so that the expected end
        // comes from the game itself. Working on a copy leaves `falling` as it was for the cases
        // and their checks.
        Game played = falling;
        struct Quiet final : PlatformPort {
            void ShowNotice(std::string_view) override {}
            void HideCursor() override {}
        } quiet;
        FireTimer(1, played, quiet);
        CloseNotice(played.pf, quiet);
        fallen = played.pf;
    }
    struct Case {
        const char* name;
        Game game;
        std::vector<RecordedEvent> lines;
        // Its length is the number of Play() calls, which can be smaller than the number of lines:
        // a tick and the Notice line for the message it opens make one Handled step, so the case
        // with four lines takes three steps.
        std::vector<Step> steps;
        std::string difference;  // after the last step
        int open;                // messages open after the last step
    };
    const RecordedEvent lostTick = Line(EventKind::Timer, falling.pf, 1);
    // The expected differences come from ReplayMismatch, NoticeMismatch and the like, so the table
    // pins which explanation is chosen and for which line, not its wording. A matching check is
    // not enough to be Handled: Timer1 is off in the fresh game, so its tick diverges even on the
    // playfield it was recorded on.
    const Case cases[] = {
        {"an event on the playfield it was recorded on", fresh, {Line(EventKind::KeyDown, fresh.pf, 39)},
         {Step::Handled}, "", 0},
        {"an event on another playfield", fresh, {Line(EventKind::KeyDown, other, 39)}, {Step::Diverged},
         ReplayMismatch(Line(EventKind::KeyDown, other, 39), fresh.pf), 0},
        {"a tick of a timer that is off", fresh, {Line(EventKind::Timer, fresh.pf, 1)}, {Step::Diverged},
         ReplayMismatch(Line(EventKind::Timer, fresh.pf, 1), fresh.pf), 0},
        {"a message no handler opened", fresh, {Line(EventKind::Notice, fresh.pf, 0, BallLostText)},
         {Step::Diverged}, UnopenedNotice(Line(EventKind::Notice, fresh.pf, 0, BallLostText)), 0},
        {"a dismiss with no message open", fresh, {Line(EventKind::Dismiss, fresh.pf)}, {Step::Diverged},
         std::string(DismissWithoutNotice), 0},
        {"the message the game opens", falling, {lostTick, Line(EventKind::Notice, falling.pf, 0, BallLostText)},
         {Step::Handled}, "", 1},
        {"another message than the game's", falling, {lostTick, Line(EventKind::Notice, falling.pf, 0, FlameText)},
         {Step::Diverged}, NoticeMismatch(Line(EventKind::Notice, falling.pf, 0, FlameText), BallLostText), 1},
        {"an event where the game opens a message", falling, {lostTick, Line(EventKind::KeyDown, falling.pf, 39)},
         {Step::Diverged}, NoticeMismatch(Line(EventKind::KeyDown, falling.pf, 39), BallLostText), 1},
        {"the lines stop just before the game's message", falling, {lostTick}, {Step::Stopped}, "", 1},
        {"a dismiss of the game's message, then the end as the game stands", falling,
         {lostTick, Line(EventKind::Notice, falling.pf, 0, BallLostText), Line(EventKind::Dismiss, falling.pf),
          Line(EventKind::End, fallen, 0, Words(fallen))},
         {Step::Handled, Step::Dismissed, Step::Ended}, "", 0},
        {"an end that describes another game", fresh, {Line(EventKind::End, other, 0, Words(other))},
         {Step::Diverged}, EndMismatch(Line(EventKind::End, other, 0, Words(other)), fresh.pf), 0},
        {"no more lines", fresh, {}, {Step::Stopped}, "", 0},
    };
    for (const Case& c : cases) {
        SteppedGame game(c.game, c.lines);
        std::vector<Step> steps;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            steps.push_back(game.stepper.Play());
        EXPECT_EQ(steps, c.steps) << c.name;
        EXPECT_EQ(game.stepper.Difference(), c.difference) << c.name;
        // Asked of the game, not the stepper: where the line after the lost tick names another
        // message, the step diverges, yet the game's own message is open and 1 is expected.
        EXPECT_EQ(game.State().pf.OpenNotices.Open(), c.open) << c.name;
    }
}

}  // namespace
}  // namespace tamblo::recording
