// SPDX-License-Identifier: MIT
#include "core/repaint_tracker.h"

#include <algorithm>

#include "core/rect_geometry.h"

namespace tamblo::window {
namespace {

bool SamePlace(const Sprite& a, const Sprite& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height
        && a.Visible == b.Visible;
}

}  // namespace

ChangedRects RepaintTracker::WholeClientArea()
{
    ChangedRects all;
    all.Add({0, 0, ClientWidth, ClientHeight});
    return all;
}

void RepaintTracker::ShowChanges(const Playfield& pf, FormHost& host)
{
    ShowSpriteChange(shown_.board, pf.Board, host);
    ShowSpriteChange(shown_.ball, pf.Ball, host);
    ShowSpriteChange(shown_.target, pf.Image1, host);
    ShowSpriteChange(shown_.flame, pf.Image2, host);
    // Only the bar's end that moved: between its two widths.
    const Rect was = BarRect(shown_.bar);
    const Rect is = BarRect(pf.Panel2.Width);
    if (was.width != is.width) {
        const Rect shorter = was.width < is.width ? was : is;
        const Rect longer = was.width < is.width ? is : was;
        Changed({shorter.left + shorter.width, shorter.top, longer.width - shorter.width, shorter.height}, host);
    }
    shown_ = {pf.Board, pf.Ball, pf.Image1, pf.Image2, pf.Panel2.Width};
}

ChangedRects RepaintTracker::TakeChanges()
{
    const ChangedRects changes = sinceFrame_;
    sinceFrame_.Clear();
    return changes;
}

// A sprite moves a few pixels a tick: one rectangle over its old and new
// places repaints less, in fewer pieces, than two overlapping ones.
void RepaintTracker::ShowSpriteChange(const Sprite& before, const Sprite& now, FormHost& host)
{
    if (SamePlace(before, now))
        return;
    const Rect was = before.Visible ? RectOf(before) : Rect{};
    const Rect is = now.Visible ? RectOf(now) : Rect{};
    if (Overlap(was, is)) {
        Changed(Union(was, is), host);
        return;
    }
    if (!IsEmpty(was))
        Changed(was, host);
    if (!IsEmpty(is))
        Changed(is, host);
}

void RepaintTracker::Changed(const Rect& box, FormHost& host)
{
    host.Invalidate(box);
    sinceFrame_.Add(box);
}

}  // namespace tamblo::window
