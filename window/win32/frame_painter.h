// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include "core/device_pixels.h"
#include "core/draw_step.h"
#include "win32/font_cache.h"
#include "core/form_core.h"
#include "win32/gdi_pictures.h"

namespace tamblo::window {

// Paints the core's frame with GDI: each step is drawn at logical size into
// a bitmap of the whole client area, clipped to the part to repaint, and that
// part is copied to the screen in one go, stretched to the pixel density:
// no flicker, and the game keeps its logical pixels at any density.
class FramePainter {
public:
    // Throws PictureError when a picture the program carries cannot be read.
    explicit FramePainter(HINSTANCE instance);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Answers the window's WM_PAINT.
    void Paint(HWND window, const DevicePixels& pixels, FormCore& core);

private:
    RECT LogicalPart(const RECT& dirty, const DevicePixels& pixels) const;
    void DrawFrame(const RECT& part, FormCore& core);
    void CopyToScreen(HDC screen, const RECT& part, const DevicePixels& pixels) const;
    void Draw(const DrawStep& step);
    void DrawTextStep(const DrawStep& step);

    GdiPictures pictures_;
    FontCache fonts_;
    HDC frameDc_ = nullptr;  // the whole client area at logical size, drawn here first
    HBITMAP frame_ = nullptr;
    HGDIOBJ frameWas_ = nullptr;
};

}  // namespace tamblo::window
