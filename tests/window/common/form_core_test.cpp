// SPDX-License-Identifier: MIT
// The window without a platform: what FormCore asks of its port after each
// event, checked on a stand-in that notes every call.
#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_host.h"
#include "format/playfield_check.h"
#include "core/form_core.h"
#include "game/rules.h"
#include "core/virtual_keys.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using Shape = CursorRules::Shape;

bool SameBox(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

bool Invalidated(const FakeHost& host, const Rect& box)
{
    for (const Rect& b : host.invalidated)
        if (SameBox(b, box))
            return true;
    return false;
}

class FormCoreTest : public ::testing::Test {
protected:
    FormCoreTest()
    {
        host.core = &form;
        form.Start();
    }

    FakeHost host;
    FormCore form{host, nullptr};
};

TEST_F(FormCoreTest, StartsTheTimersOnFromTheStartThenRunsFormCreate)
{
    for (int n = 1; n <= Playfield::TimerCount; ++n)
        EXPECT_EQ(host.Running(n), n == 2 || n == 3 || n == 5) << n;
    EXPECT_EQ(host.alarm, host.now + 50);  // Timer2's first tick
    EXPECT_EQ(host.pointer, Shape::Hidden);
    EXPECT_EQ(form.Field().Panel2.Width, FullStrength);
    EXPECT_EQ(form.Field().Ball.Left, form.Field().Board.Left + 50);  // docked
}

// One rectangle over a sprite's old and new places when they overlap; the bar from where it
// ended to where it ends now; nothing for what did not move.
TEST_F(FormCoreTest, RepaintsOnlyWhatMoved)
{
    host.invalidated.clear();
    form.KeyDown(vk::Right);  // the paddle and the docked ball, 10 to the right
    EXPECT_EQ(host.invalidated.size(), 3u);
    EXPECT_TRUE(Invalidated(host, {8, 362, 115, 15}));  // overlapping places: one
    EXPECT_TRUE(Invalidated(host, {58, 355, 7, 7}));    // apart: each its own
    EXPECT_TRUE(Invalidated(host, {68, 355, 7, 7}));

    host.invalidated.clear();
    form.Field().Panel2.Width = 360;  // a hit
    form.ShowChanges();
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_TRUE(SameBox(host.invalidated[0], {360, 380, 10, 12}));

    host.invalidated.clear();
    form.Field().Image2.Visible = true;  // a flame appears far from where it was
    form.Field().Image2.Top = 10;
    form.ShowChanges();
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_TRUE(SameBox(host.invalidated[0], {80, 10, 33, 33}));

    host.invalidated.clear();
    form.ShowChanges();
    EXPECT_TRUE(host.invalidated.empty());
}

struct MouseCase {
    const char* name;
    int pressX, pressY;  // a left press
    int moveX, moveY;    // then a move with the button held
    bool launched;
    std::int32_t boardLeft;  // after the move
};

class FormCoreMouse : public FormCoreTest, public ::testing::WithParamInterface<MouseCase> {};

// The bare surface hears the mouse; a picture or the bar swallows it, and a
// drag begun on it gives the game nothing, even over the bare surface.
TEST_P(FormCoreMouse, RoutesPressesAndDrags)
{
    const MouseCase& c = GetParam();
    form.MousePress(MouseButton::Left, c.pressX, c.pressY, true);
    EXPECT_EQ(host.Running(1), c.launched) << c.name;
    form.MouseMove(c.moveX, c.moveY, true);
    EXPECT_EQ(form.Field().Board.Left, c.boardLeft) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormCoreMouse,
    ::testing::Values(
        MouseCase{"bare surface, drag inside", 200, 250, 150, 250, true, 150},
        MouseCase{"bare surface, drag beyond the left edge", 200, 250, -40, 250, true, -40},
        MouseCase{"on the skull", 70, 70, 150, 250, false, 8},
        MouseCase{"on the bar", 100, 385, 150, 250, false, 8},
        MouseCase{"on the paddle", 20, 370, 150, 250, false, 8}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST_F(FormCoreTest, SideButtonsDoNothingAndAMoveOutsideWithoutADragIsNotHeard)
{
    form.MousePress(MouseButton::Other, 200, 250, false);
    EXPECT_FALSE(host.Running(1));
    form.MouseMove(-40, 250, false);
    EXPECT_EQ(form.Field().Board.Left, 8);
}

// The box takes the mouse and shows the pointer while it is open; once it
// has closed the pointer hides again, unless a second box opened meanwhile.
TEST_F(FormCoreTest, AMessageBoxTakesTheMouseAndShowsThePointer)
{
    form.MousePress(MouseButton::Left, 200, 250, true);  // a drag is going on
    host.calls.clear();
    EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);
    ASSERT_EQ(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "LetGoOfMouse");
    EXPECT_EQ(host.calls[1], "box Game Over");
    EXPECT_EQ(host.pointer, Shape::Arrow);
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_EQ(host.pointer, Shape::Hidden);
    form.MouseMove(-40, 250, false);  // the drag ended with the box
    EXPECT_NE(form.Field().Board.Left, 0);

    EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);
    EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);  // a flame lands meanwhile
    EXPECT_EQ(form.OpenNotices(), 2);
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    form.AnswerBox(host.Innermost(), BoxAnswer::Cancel);
    EXPECT_EQ(host.pointer, Shape::Arrow);
    EXPECT_EQ(form.OpenNotices(), 0);
    EXPECT_TRUE(host.boxes.empty());
}

// The box closed with the left button still down: the window takes the mouse
// back, so that the drag's moves are heard again.
TEST_F(FormCoreTest, TheMouseIsHeldAgainWhenTheLastBoxClosesWithTheButtonDown)
{
    EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);
    host.leftDown = true;
    host.calls.clear();
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    EXPECT_EQ(host.calls, std::vector<std::string>{"HoldMouse"});
}

// Every box is modal: neither keys nor the mouse reach the game while one is
// open, whatever its kind; the timers go on.
TEST_F(FormCoreTest, NoInputReachesTheGameWhileABoxIsOpen)
{
    for (const bool error : {false, true}) {
        if (error)
            form.ReportError("something went wrong");
        else
            EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);
        const std::int32_t board = form.Field().Board.Left;
        form.KeyDown(vk::Right);
        form.MousePress(MouseButton::Left, 200, 250, true);
        form.MouseMove(250, 250, true);
        EXPECT_EQ(form.Field().Board.Left, board) << (error ? "error box" : "message");
        EXPECT_FALSE(form.Field().Timer1.Enabled());
        form.TimerFired(2);
        form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
        form.KeyDown(vk::Right);
        EXPECT_EQ(form.Field().Board.Left, board + 10) << (error ? "error box" : "message");
    }
}

// Closing a message finishes the handler that opened it: the win of a
// Timer1 tick refills the bar only then, and its fall test runs only then.
TEST_F(FormCoreTest, ClosingAMessageRunsWhatRemainsOfItsHandler)
{
    Playfield& pf = form.Field();
    pf.Ball.Top = 393;
    pf.Panel2.Width = StrengthPerHit;
    Vurdu(pf, form.Services());
    EXPECT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(pf.Panel2.Width, 0);
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    EXPECT_EQ(pf.Panel2.Width, FullStrength);
    ASSERT_EQ(host.boxes.size(), 1u) << "the fall test ends the game again";
    EXPECT_EQ(host.boxes[0].text, BallLostText);
}

// Only the innermost box takes an answer, as it is modal over the rest; an
// answer a platform delivers late, to a box that has gone or lies under
// another, changes nothing.
TEST_F(FormCoreTest, OnlyTheInnermostBoxIsAnswered)
{
    EndGame(form.Field(), form.Services(), NoticeRemainder::AfterFall);
    const BoxId outer = host.Innermost();
    form.ReportError("a second box");
    form.AnswerBox(outer, BoxAnswer::Ok);
    form.AnswerBox(outer + 100, BoxAnswer::Cancel);
    EXPECT_EQ(host.boxes.size(), 2u);
    form.AnswerBox(host.Innermost(), BoxAnswer::Cancel);
    form.AnswerBox(outer, BoxAnswer::Ok);
    EXPECT_TRUE(host.boxes.empty());
    EXPECT_TRUE(form.Boxes().Empty());
}

// The alarm the system refuses is reported each time; the next event sets
// it again, and the game goes on.
TEST_F(FormCoreTest, ARefusedAlarmIsReportedAndTheGameGoesOn)
{
    host.refuseTimers = true;
    form.KeyDown(vk::Return);  // the ball's timer, due before the alarm set
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0], NoTimersText);
    host.refuseTimers = false;
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    form.KeyDown(vk::Right);
    EXPECT_EQ(form.Field().Board.Left, 18);
    EXPECT_EQ(host.alarm, host.now + form.Field().Timer1.Interval());
}

// A handler failing at every tick does not pile up boxes without end.
TEST_F(FormCoreTest, ErrorBoxesStopPilingUpAtTheirLimit)
{
    for (int i = 0; i < BoxStack::MaxOpenErrors + 5; ++i)
        form.ReportError("again");
    EXPECT_EQ(host.boxes.size(), static_cast<std::size_t>(BoxStack::MaxOpenErrors));
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    form.ReportError("once more");
    EXPECT_EQ(host.boxes.size(), static_cast<std::size_t>(BoxStack::MaxOpenErrors));
}

// Hears every event on its way to a handler, as a recording would.
class Listener final : public EventTap {
public:
    bool drives = false;
    std::vector<recording::GameEvent> heard;

    std::optional<std::uint32_t> Seed() override { return 1; }
    bool Drives() const override { return drives; }
    void Reaching(const recording::GameEvent& event, const Playfield&) override { heard.push_back(event); }
    void NoticeOpening(std::string_view) override
    {
        if (refuseNotices)
            throw std::runtime_error("expected no message");
    }
    void NoticeClosed() override {}

    bool refuseNotices = false;
};

// A message the tap refuses (a replay that expected something else) opens no
// box and leaves the game with no message to wait for: the error box says why.
TEST(FormCoreRefusal, AMessageTheTapRefusesOpensOnlyTheErrorBox)
{
    FakeHost host;
    Listener tap;
    FormCore form(host, &tap);
    form.Start();
    form.KeyDown(vk::Return);
    Playfield& pf = form.Field();
    pf.BallOriginY = 600;  // the ball's leg runs below the window
    tap.refuseNotices = true;
    form.TimerFired(1);
    EXPECT_EQ(form.OpenNotices(), 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(host.errors, std::vector<std::string>{"expected no message"});
    EXPECT_EQ(host.pointer, CursorRules::Shape::Hidden);
}

// The game's clock on a fake time: which ticks a ring of the alarm fires,
// and at which moments the tap hears them. Timer1 runs every 20 ms from a
// launch at 0; the alarm rings `late` ms after each due time.
struct LateTickCase {
    const char* name;
    LateTicks mode;
    std::int64_t late;
    std::int64_t until;
    std::vector<std::int64_t> heard;  // the moments of Timer1's ticks
};

class Stamped final : public EventTap {
public:
    explicit Stamped(int timer) : timer_(timer) {}
    std::vector<std::int64_t> heard;
    std::vector<std::int64_t> keys;  // the moments of the keys
    std::optional<std::uint32_t> Seed() override { return 1; }
    bool Drives() const override { return false; }
    void KeepTimeBy(const EventClock& clock) override { clock_ = &clock; }
    void Reaching(const recording::GameEvent& event, const Playfield&) override
    {
        if (event.kind == recording::EventKind::Timer && event.number == timer_)
            heard.push_back(clock_->EventMs());
        if (event.kind == recording::EventKind::KeyDown)
            keys.push_back(clock_->EventMs());
    }
    void NoticeOpening(std::string_view) override {}
    void NoticeClosed() override {}

private:
    int timer_;
    const EventClock* clock_ = nullptr;
};

class FormCoreTicks : public ::testing::TestWithParam<LateTickCase> {};

TEST_P(FormCoreTicks, ALateTickSlowsTheGameOnTheDesktopAndCatchesUpOnThePage)
{
    const LateTickCase& row = GetParam();
    FakeHost host;
    Stamped tap(1);
    FormCore form(host, &tap, row.mode);
    host.core = &form;
    form.Start();
    form.Field().Timer2.SetEnabled(false);  // only the ball's timer
    form.Field().Timer3.SetEnabled(false);
    form.Field().Timer5.SetEnabled(false);
    form.KeyDown(vk::Return);
    host.RunUntil(form, row.until, row.late);
    EXPECT_EQ(tap.heard, row.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FormCoreTicks,
    ::testing::Values(
        LateTickCase{"OnTime", LateTicks::SlowDown, 0, 100, {20, 40, 60, 80, 100}},
        // Late by less than an interval: each tick keeps its due moment.
        LateTickCase{"ALittleLate", LateTicks::SlowDown, 7, 110, {20, 40, 60, 80, 100}},
        // A whole interval late or more: once, now, and the next an interval on.
        LateTickCase{"AWholeIntervalLate", LateTicks::SlowDown, 20, 120, {40, 80, 120}},
        LateTickCase{"LaterStill", LateTicks::SlowDown, 50, 200, {70, 140}},
        // The page fires every tick that fell due, each at its own moment.
        LateTickCase{"CaughtUp", LateTicks::CatchUp, 50, 200, {20, 40, 60, 80, 100, 120, 140, 160, 180}}),
    [](const ::testing::TestParamInfo<LateTickCase>& info) { return std::string(info.param.name); });

// A window started without a seed takes one from the clock: no two games
// the player starts wander alike. Sixteen of the skull's turns tell two
// seeds apart but for one chance in four billion.
TEST(FormCoreSeed, EachGameStartedWithoutASeedWandersItsOwnWay)
{
    const auto turns = [] {
        FakeHost host;
        FormCore form(host, nullptr);
        form.Start();
        std::string headings;
        for (int i = 0; i < 16; ++i) {
            form.TimerFired(3);
            headings += std::to_string(form.Field().TargetHeading);
        }
        return headings;
    };
    const std::string first = turns();
    EXPECT_NE(first, turns());
}

// The player's key can come before the alarm of a tick that fell due
// earlier has rung (a busy machine): the tick goes first, at its moment.
TEST(FormCoreClock, ATickDueBeforeTheKeyGoesFirstAtItsOwnMoment)
{
    FakeHost host;
    Stamped tap(1);
    FormCore form(host, &tap);
    host.core = &form;
    form.Start();
    form.KeyDown(vk::Return);  // Timer1 due at 20
    host.now = 27;             // its alarm has not rung yet
    form.KeyDown(vk::Right);
    EXPECT_EQ(tap.heard, std::vector<std::int64_t>{20});
    EXPECT_EQ(tap.keys, std::vector<std::int64_t>({0, 27}));
    EXPECT_EQ(host.alarm, 40);
}

// A timer switched off has no tick left on the clock, whenever the alarm
// rings: no tick of a timer that is off reaches the game.
TEST(FormCoreClock, ATimerSwitchedOffNeverTicks)
{
    FakeHost host;
    Stamped tap(1);
    FormCore form(host, &tap);
    host.core = &form;
    form.Start();
    form.KeyDown(vk::Return);
    host.now = 5;
    form.Field().Timer1.SetEnabled(false);
    host.RunUntil(form, 500, 30);
    EXPECT_TRUE(tap.heard.empty());
    EXPECT_TRUE(host.Running(2));
}

}  // namespace
}  // namespace tamblo::window
