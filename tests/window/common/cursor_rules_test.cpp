// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/cursor_rules.h"

namespace tamblo::window {
namespace {

using Shape = CursorRules::Shape;

TEST(CursorRules, ABoxShowsThePointerAndHidesItAgainWhenClosed)
{
    CursorRules cursor;
    EXPECT_EQ(cursor.Current(), Shape::Arrow);
    cursor.Hide();
    // The box finds the pointer hidden, so closing it with its ticket brings Hidden back.
    const auto ticket = cursor.BoxOpened();
    EXPECT_EQ(cursor.Current(), Shape::Arrow);
    cursor.BoxClosed(ticket);
    EXPECT_EQ(cursor.Current(), Shape::Hidden);
}

// The second box opens while the first already shows the arrow, and closing it leaves that arrow.
// Closing the first does not return to Hidden either, although the pointer was hidden before both
// boxes.
TEST(CursorRules, AfterASecondBoxOverTheFirstThePointerStaysVisible)
{
    CursorRules cursor;
    cursor.Hide();
    const auto first = cursor.BoxOpened();
    const auto second = cursor.BoxOpened();
    cursor.BoxClosed(second);
    EXPECT_EQ(cursor.Current(), Shape::Arrow);
    cursor.BoxClosed(first);
    EXPECT_EQ(cursor.Current(), Shape::Arrow);

    const auto later = cursor.BoxOpened();  // and later boxes put back the arrow
    cursor.BoxClosed(later);
    EXPECT_EQ(cursor.Current(), Shape::Arrow);
}

}  // namespace
}  // namespace tamblo::window
