// SPDX-License-Identifier: MIT
#include "win32/frame_painter.h"

#include <algorithm>
#include <string>

#include "win32/wide_text.h"
#include "core/window_definition.h"

namespace tamblo::window {
namespace {

// Answers WM_PAINT by drawing the core's steps into a bitmap of logical size and copying the stale
// part to the window. Paint turns the dirty device rectangle into logical pixels, DrawFrame runs
// the steps clipped to it, and CopyToScreen scales the result up. The steps share one memory DC,
// so whatever changes its clip or font saves the DC's state first and restores it after.
COLORREF Colour(Rgb rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

RECT RectOf(const Rect& rect)
{
    return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height};
}

}  // namespace

// The pictures load before any GDI object is made here, so a PictureError leaves none behind.
FramePainter::FramePainter(HINSTANCE instance) : pictures_(instance)
{
    const HDC screen = GetDC(nullptr);
    frameDc_ = CreateCompatibleDC(screen);
    // Made to match the screen, not frameDc_: a new memory DC holds a monochrome bitmap, and one
    // made to match it would be monochrome too.
    frame_ = CreateCompatibleBitmap(screen, ClientWidth, ClientHeight);
    ReleaseDC(nullptr, screen);
    frameWas_ = SelectObject(frameDc_, frame_);
}

FramePainter::~FramePainter()
{
    // A bitmap cannot be deleted while a DC holds it, so the DC's first one goes back in before.
    SelectObject(frameDc_, frameWas_);
    DeleteObject(frame_);
    DeleteDC(frameDc_);
}

void FramePainter::Paint(HWND window, const DevicePixels& pixels, FormCore& core)
{
    PAINTSTRUCT paint{};
    const HDC screen = BeginPaint(window, &paint);
    const RECT part = LogicalPart(paint.rcPaint, pixels);
    // The part can be empty once it is cut to the client area; the core is then not asked for a
    // frame.
    if (part.right > part.left && part.bottom > part.top) {
        DrawFrame(part, core);
        CopyToScreen(screen, part, pixels);
    }
    EndPaint(window, &paint);
}

// The logical pixels that the dirty device pixels show, whole.
RECT FramePainter::LogicalPart(const RECT& dirty, const DevicePixels& pixels) const
{
    return {std::max(0, pixels.LogicalAt(dirty.left)), std::max(0, pixels.LogicalAt(dirty.top)),
            std::min(ClientWidth, pixels.LogicalCovering(dirty.right)),
            std::min(ClientHeight, pixels.LogicalCovering(dirty.bottom))};
}

void FramePainter::DrawFrame(const RECT& part, FormCore& core)
{
    const int saved = SaveDC(frameDc_);
    // IntersectClipRect can only narrow the clip. Without the restore below, the next frame would
    // be confined to what this one and it have in common.
    IntersectClipRect(frameDc_, part.left, part.top, part.right, part.bottom);
    for (const DrawStep& step : core.NextFrame())
        Draw(step);
    RestoreDC(frameDc_, saved);
}

void FramePainter::CopyToScreen(HDC screen, const RECT& part, const DevicePixels& pixels) const
{
    const int width = part.right - part.left;
    const int height = part.bottom - part.top;
    if (pixels.Scale() == 1.0) {
        BitBlt(screen, part.left, part.top, width, height, frameDc_, part.left, part.top, SRCCOPY);
        return;
    }
    // Nearest neighbour: the game's pixels stay sharp.
    SetStretchBltMode(screen, COLORONCOLOR);
    const int left = pixels.Start(part.left);
    const int top = pixels.Start(part.top);
    // The target's size is the difference of two converted edges, not a scaled width, so where the
    // part ends on the screen does not hang on where it begins.
    StretchBlt(screen, left, top, pixels.Edge(part.right, ClientWidth) - left,
               pixels.Edge(part.bottom, ClientHeight) - top, frameDc_, part.left, part.top, width, height, SRCCOPY);
}

void FramePainter::Draw(const DrawStep& step)
{
    const RECT rect = RectOf(step.rect);
    switch (step.kind) {
    case DrawStep::Fill:
        // The stock DC_BRUSH takes its colour from the DC, so a fill has no brush to create or
        // delete.
        SetDCBrushColor(frameDc_, Colour(step.colour));
        FillRect(frameDc_, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        return;
    // Only the corner of the step's rectangle counts here: a picture is drawn at its own size.
    case DrawStep::Image: pictures_.Draw(frameDc_, step.picture, rect.left, rect.top); return;
    case DrawStep::Text: DrawTextStep(step); return;
    }
}

void FramePainter::DrawTextStep(const DrawStep& step)
{
    const RECT clip = RectOf(step.clip);
    RECT rect = RectOf(step.rect);
    const std::wstring text = Wide(step.text);
    const int saved = SaveDC(frameDc_);
    // This narrows the clip set by DrawFrame further, so text stays within both.
    IntersectClipRect(frameDc_, clip.left, clip.top, clip.right, clip.bottom);
    // The font belongs to the cache, which deletes it when a later step needs another. RestoreDC
    // below takes it out of the DC before that can happen.
    SelectObject(frameDc_, fonts_.For(frameDc_, step.fontFamily, step.fontPixelHeight, step.text, step.rect.width));
    SetBkMode(frameDc_, TRANSPARENT);
    SetTextColor(frameDc_, Colour(step.colour));
    // DT_NOPREFIX draws an ampersand as it is instead of underlining the letter after it.
    DrawTextW(frameDc_, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(frameDc_, saved);
}

}  // namespace tamblo::window
