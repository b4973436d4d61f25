// SPDX-License-Identifier: MIT
// What the window draws, as the core describes it to every port: the frame
// after real events (a launch, a hit, a box opening over a lost ball or a
// win), read back as lines of text so that a failure shows the whole frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_host.h"
#include "core/form_core.h"
#include "core/frame_builder.h"
#include "core/mouse_router.h"
#include "game/rules.h"
#include "core/virtual_keys.h"

namespace tamblo::window {
namespace {

using testing::FakeHost;
using Lines = std::vector<std::string>;

std::string Text(const Rect& b)
{
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) + "x"
        + std::to_string(b.height);
}

std::string Text(Rgb c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

std::string Text(const DrawStep& step)
{
    switch (step.kind) {
    case DrawStep::Fill: return "fill " + Text(step.rect) + " " + Text(step.colour);
    case DrawStep::Image:
        return std::string(PictureNames[static_cast<std::size_t>(step.picture)]) + " " + Text(step.rect);
    case DrawStep::Text:
        return "text '" + std::string(step.text) + "' " + Text(step.rect) + " " + Text(step.colour) + " "
            + step.fontFamily + " " + std::to_string(step.fontPixelHeight) + "px, clipped to " + Text(step.clip);
    }
    return "?";
}

Lines Steps(const Frame& frame)
{
    Lines lines;
    for (const DrawStep& step : frame)
        lines.push_back(Text(step));
    return lines;
}

Lines Changed(const Frame& frame)
{
    Lines lines;
    for (const Rect& box : frame.changed)
        lines.push_back(Text(box));
    return lines;
}

const std::string Silver = "fill 0,0 370x392 192,192,192";
const std::string Backing = "fill 0,380 370x12 255,255,0";
const std::string BackingLabel = "text 'vexmar.example' 152,380 94x13 0,0,0 Tahoma 11px, clipped to 0,380 370x12";

std::string Bar(int width)
{
    return "fill 0,380 " + std::to_string(width) + "x12 0,0,0";
}

std::string BarLabel(int width)
{
    return "text 'vexmar.example' 152,380 94x13 0,255,0 Tahoma 11px, clipped to 0,380 " + std::to_string(width)
        + "x12";
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { form.Start(); }

    // The skull well away from the paddle, and a leg of the ball whose next
    // tick brings it to (left, top): the ball in flight, as after a launch.
    void BallArrivesAt(std::int64_t heading, std::int32_t left, std::int32_t top, std::int32_t dx, std::int32_t dy)
    {
        Playfield& pf = form.Field();
        pf.Image1.Left = 150;
        pf.Image1.Top = 120;
        pf.Ball.Left = left - dx;
        pf.Ball.Top = top - dy;
        BeginLeg(pf, heading);
        pf.Timer1.SetEnabled(true);
        form.ShowChanges();
        form.NextFrame();
    }

    FakeHost host;
    FormCore form{host, nullptr};
};

TEST_F(FrameTest, TheFirstFrameDrawsTheWholeWindowInOrder)
{
    const Frame frame = form.NextFrame();
    EXPECT_EQ(Steps(frame), (Lines{Silver, "paddle 8,362 105x15", "ball 58,355 7x7", "skull 58,62 79x80", Backing,
                                   BackingLabel, Bar(370), BarLabel(370)}))
        << "the flame is hidden: no step";
    EXPECT_EQ(Changed(frame), Lines{"0,0 370x392"}) << "nothing was drawn before";
    EXPECT_TRUE(form.NextFrame().changed.Empty()) << "and nothing has changed since";
}

TEST_F(FrameTest, ALaunchMovesTheBallAndChangesOnlyWhereItWas)
{
    form.NextFrame();
    form.KeyDown(vk::Return);
    EXPECT_TRUE(form.NextFrame().changed.Empty()) << "the launch itself moves nothing";
    form.TimerFired(1);
    const Frame frame = form.NextFrame();
    EXPECT_EQ(Steps(frame)[2], "ball 62,353 7x7");
    EXPECT_EQ(Changed(frame), Lines{"58,353 11x9"}) << "one rectangle over its old and new places";
}

TEST_F(FrameTest, AHitShortensTheBarAndItsLabel)
{
    BallArrivesAt(165, 143, 150, -5, 1);  // touching the skull's left edge
    form.TimerFired(1);
    const Frame frame = form.NextFrame();
    const Lines steps = Steps(frame);
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[6], Bar(360));
    EXPECT_EQ(steps[7], BarLabel(360));
    EXPECT_EQ(Changed(frame), (Lines{"143,149 12x8", "360,380 10x12"}));  // the ball, and the bar's lost end
}

// The box opens over the game as it stands; the frame drawn under the box
// shows the ball where it was lost. Once the box is closed, the ball rides
// on the paddle again at its first move.
TEST_F(FrameTest, UnderTheBoxOfALostBallTheBallIsWhereItWasLost)
{
    BallArrivesAt(60, 200, 393, 2, 4);  // its top past the bottom edge
    form.TimerFired(1);
    EXPECT_EQ(host.calls, (Lines{"LetGoOfMouse", "box Game Over"}));
    const Lines underTheBox = Steps(form.NextFrame());
    ASSERT_EQ(underTheBox.size(), 8u);
    EXPECT_EQ(underTheBox[2], "ball 200,393 7x7");
    EXPECT_EQ(underTheBox[6], Bar(370));
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    form.NextFrame();
    form.KeyDown(vk::Left);
    const Frame next = form.NextFrame();
    EXPECT_EQ(Steps(next)[1], "paddle -2,362 105x15");
    EXPECT_EQ(Steps(next)[2], "ball 48,355 7x7");
    EXPECT_EQ(Changed(next), (Lines{"-2,362 115x15", "200,393 7x7", "48,355 7x7"}));
}

// The last hit empties the bar: under the box that says so, the bar and its
// lime label are gone, the backing and its black label whole; once the box
// is closed, a full bar for the next game.
TEST_F(FrameTest, AtZeroTheBarIsGoneUntilTheWinIsAcknowledged)
{
    form.Field().Panel2.Width = 10;
    BallArrivesAt(165, 143, 150, -5, 1);
    form.TimerFired(1);
    ASSERT_EQ(host.calls.back(), std::string("box ") + WinText);
    const Frame underTheBox = form.NextFrame();
    form.AnswerBox(host.Innermost(), BoxAnswer::Ok);
    const Lines steps = Steps(underTheBox);
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[4], Backing);
    EXPECT_EQ(steps[5], BackingLabel);
    EXPECT_EQ(Changed(underTheBox), (Lines{"143,149 12x8", "0,380 10x12"}));
    const Lines after = Steps(form.NextFrame());
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[6], Bar(370));
    EXPECT_EQ(after[7], BarLabel(370));
}

// The bar never leaves its backing, whatever its width.
TEST_F(FrameTest, TheBarIsClampedToItsBacking)
{
    struct Case {
        std::int32_t width;
        std::size_t steps;
        std::string bar;
    };
    for (const Case& c : {Case{-20, 6, ""}, Case{0, 6, ""}, Case{1, 8, Bar(1)}, Case{370, 8, Bar(370)},
                          Case{400, 8, Bar(370)}}) {
        form.Field().Panel2.Width = c.width;
        const Lines steps = Steps(BuildFrame(form.Field(), {}));
        ASSERT_EQ(steps.size(), c.steps) << c.width;
        if (!c.bar.empty()) {
            EXPECT_EQ(steps[6], c.bar) << c.width;
        }
    }
}

TEST_F(FrameTest, AFlameFallsOverTheSkull)
{
    form.Field().Image2.Visible = true;
    const Lines steps = Steps(BuildFrame(form.Field(), {}));
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[3], "skull 58,62 79x80");
    EXPECT_EQ(steps[4], "flame 80,174 33x33");
}

// However many events pass between two frames, nothing that changed is lost:
// past its room the list widens its last rectangle.
TEST(ChangedBoxesTest, PastItsRoomTheLastRectangleGrows)
{
    ChangedRects boxes;
    boxes.Add({5, 5, 0, 3});  // empty: nothing to repaint
    EXPECT_TRUE(boxes.Empty());
    boxes.Add({0, 0, 20, 20});
    boxes.Add({5, 5, 15, 15});  // inside the first: nothing more to repaint
    boxes.Add({5, 5, 16, 15});
    EXPECT_EQ(boxes.Size(), 2u);
    boxes.Clear();
    for (int i = 0; i < 20; ++i)
        boxes.Add({10 * i, 0, 5, 5});
    ASSERT_EQ(boxes.Size(), ChangedRects::Room);
    EXPECT_EQ(Text(boxes[ChangedRects::Room - 2]), "140,0 5x5");
    EXPECT_EQ(Text(boxes[ChangedRects::Room - 1]), "150,0 45x5");
}

// A rectangle that sticks out of one already there, on any side, is
// repainted whole: the part outside would otherwise keep what was drawn
// there before, a trail behind whatever moved.
TEST(ChangedBoxesTest, ARectangleStickingOutOnAnySideIsKept)
{
    const Rect outer{20, 20, 20, 20};
    const std::pair<const char*, Rect> cases[] = {
        {"left", {15, 25, 10, 10}}, {"above", {25, 15, 10, 10}}, {"right", {35, 25, 10, 10}},
        {"below", {25, 35, 10, 10}}, {"one row below", {20, 21, 20, 20}}, {"one column right", {21, 20, 20, 20}},
    };
    for (const auto& [side, box] : cases) {
        ChangedRects boxes;
        boxes.Add(outer);
        boxes.Add(box);
        ASSERT_EQ(boxes.Size(), 2u) << side;
        EXPECT_EQ(Text(boxes[1]), Text(box)) << side;
    }
    ChangedRects boxes;
    boxes.Add(outer);
    boxes.Add(outer);
    boxes.Add({25, 25, 10, 15});  // touching the bottom edge from inside
    EXPECT_EQ(boxes.Size(), 1u);
}

// A finger steers from just above the docked ball, over the bare surface,
// where the game hears the mouse.
TEST_F(FrameTest, TheTouchSteeringRowLiesJustAboveTheDockedBall)
{
    const Playfield& pf = form.Field();
    EXPECT_EQ(TouchSteeringRow, pf.Ball.Top - 1);
    for (int x = 0; x < ClientWidth; ++x)
        ASSERT_EQ(SurfaceAt(pf, x, TouchSteeringRow), Surface::Background) << x;
}

}  // namespace
}  // namespace tamblo::window
