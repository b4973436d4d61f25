// SPDX-License-Identifier: MIT
#include "repaint_tracker.h"

#include <algorithm>

namespace tamblo::window {
namespace {

// Visible counts as part of the place, so a sprite hidden or shown without moving is still a
// change.
bool SamePlace(const Sprite& a, const Sprite& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
        && a.Visible == b.Visible;
}

Box BoxOf(const Sprite& s)
{
    return {s.Left, s.Top, s.Width, s.Height};
}

bool Empty(const Box& b)
{
    return b.width <= 0 || b.height <= 0;
}

bool Overlap(const Box& a, const Box& b)
{
    // The comparisons are strict, so boxes that only share an edge do not overlap: with left 0 and
    // width 10, a box at left 10 stays separate.
    return !Empty(a) && !Empty(b) && a.left < b.left + b.width && b.left < a.left + a.width
        && a.top < b.top + b.height && b.top < a.top + a.height;
}

Box Union(const Box& a, const Box& b)
{
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

void RepaintTracker::ShowChanges(const Playfield& pf, FormHost& host)
{
    ShowSpriteChange(shown_.board, pf.Board, host);
    ShowSpriteChange(shown_.ball, pf.Ball, host);
    ShowSpriteChange(shown_.target, pf.Image1, host);
    ShowSpriteChange(shown_.flame, pf.Image2, host);
    if (shown_.bar != pf.Panel2.Width) {
        // Only the strip between the old and new bar ends is repainted: a width going from 200 to
        // 195 gives left 195 and width 5. A negative smaller width starts the strip at 0.
        const int from = std::max(0, std::min(shown_.bar, pf.Panel2.Width));
        const int to = std::max(shown_.bar, pf.Panel2.Width);
        host.Invalidate({from, Panel1.top, to - from, Panel1.height});
    }
    // Stored after all the comparisons, since each needs the old values; the next call compares
    // against this copy.
    shown_ = {pf.Board, pf.Ball, pf.Image1, pf.Image2, pf.Panel2.Width};
}

// A sprite moves a few pixels a tick: one rectangle over its old and new
// places repaints less, in fewer pieces, than two overlapping ones.
void RepaintTracker::ShowSpriteChange(const Sprite& before, const Sprite& now, FormHost& host)
{
    if (SamePlace(before, now))
        return;
    // A hidden sprite becomes an empty box, so one that appears repaints only its new place and
    // one that vanishes only its old.
    const Box was = before.Visible ? BoxOf(before) : Box{};
    const Box is = now.Visible ? BoxOf(now) : Box{};
    if (Overlap(was, is)) {
        host.Invalidate(Union(was, is));
        return;
    }
    if (!Empty(was))
        host.Invalidate(was);
    if (!Empty(is))
        host.Invalidate(is);
}

}  // namespace tamblo::window
