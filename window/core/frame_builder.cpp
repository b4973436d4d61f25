// SPDX-License-Identifier: MIT
#include "core/frame_builder.h"

#include <algorithm>

#include "core/rect_geometry.h"

namespace tamblo::window {
namespace {

DrawStep FillStep(const Rect& box, Rgb colour)
{
    DrawStep step;
    step.kind = DrawStep::Fill;
    step.rect = box;
    step.colour = colour;
    return step;
}

void AddPicture(Frame& frame, Picture picture, const Sprite& sprite)
{
    // A hidden sprite adds no step at all, so a step's index in the frame does not tell which
    // picture it is.
    if (!sprite.Visible)
        return;
    DrawStep step;
    step.kind = DrawStep::Image;
    step.rect = RectOf(sprite);
    step.picture = picture;
    frame.Add(step);
}

// A panel of the bottom bar and the maker's address on it, at the same place
// on either panel.
void AddPanel(Frame& frame, const Rect& panel, Rgb colour, Rgb textColour)
{
    if (IsEmpty(panel))
        return;
    frame.Add(FillStep(panel, colour));
    DrawStep label;
    label.kind = DrawStep::Text;
    // The rectangle keeps the label's full size even when the panel is narrower; only the clip
    // below cuts the text.
    label.rect = {panel.left + LabelRect.left, panel.top + LabelRect.top, LabelRect.width, LabelRect.height};
    label.colour = textColour;
    label.clip = panel;
    // The step stores bare pointers, so the text and the font name must outlive the frame.
    label.text = MakersAddress;
    label.fontFamily = FontFamily;
    label.fontPixelHeight = FontPixelHeight;
    frame.Add(label);
}

}  // namespace

Frame BuildFrame(const Playfield& pf, const ChangedRects& changed)
{
    // At most 1 background + 4 pictures + 2 panels × 2 steps = 9, exactly Frame::MaxSteps: another
    // step needs that raised, as Add guards it only with an assert.
    Frame frame;
    // The changes are passed along, not used to leave out steps: the frame always describes the
    // whole window.
    frame.changed = changed;
    frame.Add(FillStep({0, 0, ClientWidth, ClientHeight}, Background));
    AddPicture(frame, Picture::Paddle, pf.Board);
    AddPicture(frame, Picture::Ball, pf.Ball);
    AddPicture(frame, Picture::Skull, pf.Image1);
    AddPicture(frame, Picture::Flame, pf.Image2);
    AddPanel(frame, Panel1, Panel1Colour, Label2Colour);
    // Comes after Panel1, whose fill would otherwise cover the bar and its label.
    AddPanel(frame, BarRect(pf.Panel2.Width), Panel2Colour, Label1Colour);
    return frame;
}

}  // namespace tamblo::window
