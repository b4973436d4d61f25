// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/mouse_router.h"

namespace tamblo::window {
namespace {

constexpr Surface Bare = Surface::Background;
constexpr Surface Picture = Surface::Component;
constexpr Surface Outside = Surface::Outside;

// Moves alone leave the router as it was, so one router answers for all three places. A press can
// capture, so each button gets a fresh one.
TEST(MouseRouter, WithoutCaptureOnlyTheBareSurfaceHearsTheMouse)
{
    MouseRouter router;
    EXPECT_TRUE(router.Move(Bare));
    EXPECT_FALSE(router.Move(Picture));
    EXPECT_FALSE(router.Move(Outside));
    for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        MouseRouter fresh;
        EXPECT_TRUE(fresh.Press(button, Bare));
        // Let go first, so that the press on the picture starts with no button held instead of
        // counting as a second press during a drag.
        fresh.Release(button);
        EXPECT_FALSE(fresh.Press(button, Picture));
    }
}

// One press, then three moves made on the same router with the button still down, so a move must
// not end the capture either.
struct DragCase {
    const char* name;
    MouseButton button;
    Surface pressedOn;
    bool pressReaches;
    bool moveOverBareReaches;  // while the button is held
    bool moveOverPictureReaches;
    bool moveOutsideReaches;
};

class Drag : public ::testing::TestWithParam<DragCase> {};

TEST_P(Drag, FollowsWhoeverTheLeftPressCaptured)
{
    const DragCase& c = GetParam();
    MouseRouter router;
    EXPECT_EQ(router.Press(c.button, c.pressedOn), c.pressReaches) << c.name;
    EXPECT_EQ(router.Move(Bare), c.moveOverBareReaches) << c.name;
    EXPECT_EQ(router.Move(Picture), c.moveOverPictureReaches) << c.name;
    EXPECT_EQ(router.Move(Outside), c.moveOutsideReaches) << c.name;
    router.Release(c.button);
    // Every row ends alike: a left press on a picture no longer silences the bare surface, and one
    // on the bare surface no longer carries moves from outside.
    EXPECT_TRUE(router.Move(Bare)) << c.name << ": released";
    EXPECT_FALSE(router.Move(Outside)) << c.name << ": released";
}

// Only a left press captures: its three moves repeat the answer the press got, wherever the
// pointer goes. After a right or middle press each move is judged by what lies under it, hence
// true, false, false in those rows, even when the press itself fell on a picture.
INSTANTIATE_TEST_SUITE_P(Router, Drag, ::testing::Values(
    DragCase{"left on the bare surface", MouseButton::Left, Bare, true, true, true, true},
    DragCase{"left on a picture", MouseButton::Left, Picture, false, false, false, false},
    DragCase{"right on the bare surface", MouseButton::Right, Bare, true, true, false, false},
    DragCase{"right on a picture", MouseButton::Right, Picture, false, true, false, false},
    DragCase{"middle on a picture", MouseButton::Middle, Picture, false, true, false, false}));

// The holder decides, not the surface under the new press: a right press over a picture is heard
// during a drag from the bare surface, and a middle press over the bare surface is lost while a
// picture holds the mouse.
TEST(MouseRouter, PressesDuringACaptureGoToWhoeverHoldsIt)
{
    MouseRouter router;
    router.Press(MouseButton::Left, Bare);
    EXPECT_TRUE(router.Press(MouseButton::Right, Picture));
    router.Release(MouseButton::Right);
    EXPECT_TRUE(router.Move(Outside)) << "a right release does not end a left drag";

    MouseRouter onPicture;
    onPicture.Press(MouseButton::Left, Picture);
    EXPECT_FALSE(onPicture.Press(MouseButton::Middle, Bare));
}

// Side buttons and any button beyond the three the game knows: no press
// reaches the game, nothing is captured, and a capture they find goes on.
TEST(MouseRouter, OtherButtonsDoNothing)
{
    for (Surface under : {Bare, Picture, Outside}) {
        MouseRouter router;
        EXPECT_FALSE(router.Press(MouseButton::Other, under));
        // These three answers are those of a router never pressed. A capture by the bare surface
        // would let the outside move through, and one by a picture would silence this first move.
        EXPECT_TRUE(router.Move(Bare));
        EXPECT_FALSE(router.Move(Picture));
        EXPECT_FALSE(router.Move(Outside));
        router.Release(MouseButton::Other);
    }
    MouseRouter dragging;
    dragging.Press(MouseButton::Left, Bare);
    // Unheard even though the bare surface holds the mouse, where a right press would be heard.
    EXPECT_FALSE(dragging.Press(MouseButton::Other, Bare));
    dragging.Release(MouseButton::Other);
    EXPECT_TRUE(dragging.Move(Outside)) << "the left drag goes on";
}

// The window learns that the left button went up without seeing it go up:
// the capture ends, whoever held it.
TEST(MouseRouter, ALeftButtonFoundUpEndsTheCapture)
{
    // Both holders are tried because a leftover capture shows differently: from the bare surface
    // the last two moves would be heard, from a picture the first would not.
    for (Surface pressedOn : {Bare, Picture}) {
        MouseRouter router;
        router.Press(MouseButton::Left, pressedOn);
        router.LeftButtonUp();
        EXPECT_TRUE(router.Move(Bare));
        EXPECT_FALSE(router.Move(Picture));
        EXPECT_FALSE(router.Move(Outside));
    }
}

// A left press while the left button is still held by the router's count
// means its release was missed: the new press is routed afresh.
TEST(MouseRouter, ASecondLeftPressStartsAFreshCapture)
{
    MouseRouter router;
    router.Press(MouseButton::Left, Bare);
    // Under the old capture this press would have been heard, as a right press is.
    EXPECT_FALSE(router.Press(MouseButton::Left, Picture));
    EXPECT_FALSE(router.Move(Bare)) << "the picture holds the mouse now";

    MouseRouter fromPicture;
    fromPicture.Press(MouseButton::Left, Picture);
    EXPECT_TRUE(fromPicture.Press(MouseButton::Left, Bare));
    // Heard outside, so the second press has captured for the bare surface and was not merely let
    // through.
    EXPECT_TRUE(fromPicture.Move(Outside));
}

TEST(MouseRouter, AMessageBoxEndsTheCapture)
{
    MouseRouter router;
    router.Press(MouseButton::Left, Picture);
    // No release comes before the next left press: cancelling alone has to end the capture,
    // whichever surface held it.
    router.CancelCapture();
    EXPECT_TRUE(router.Move(Bare));
    router.Press(MouseButton::Left, Bare);
    router.CancelCapture();
    EXPECT_FALSE(router.Move(Outside));
}

}  // namespace
}  // namespace tamblo::window
