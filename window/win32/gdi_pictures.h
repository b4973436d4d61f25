// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <stdexcept>

#include "core/draw_step.h"

namespace tamblo::window {

// A picture the program carries could not be read. The message names it.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The four pictures of the playfield from the program's resources, at the
// size they are shown at, each drawn as the window's definition says.
class GdiPictures {
public:
    // Throws PictureError when a picture is missing or of the wrong size.
    explicit GdiPictures(HINSTANCE instance);
    ~GdiPictures();
    GdiPictures(const GdiPictures&) = delete;
    GdiPictures& operator=(const GdiPictures&) = delete;

    // The picture at its natural size, its top-left corner at (x, y).
    void Draw(HDC dc, Picture picture, int x, int y) const;

private:
    struct Bitmap {
        HBITMAP handle = nullptr;
        int width = 0, height = 0;
    };

    static Bitmap Load(HINSTANCE instance, const wchar_t* name, Picture picture);
    void Release();
    void DrawOpaque(HDC dc, int x, int y, const Bitmap& bitmap) const;
    // White, the colour of its bottom-left pixel, lets the background through.
    void DrawBall(HDC dc, int x, int y) const;
    // Through its mask.
    void DrawFlame(HDC dc, int x, int y) const;

    HDC source_;  // a memory DC each bitmap is selected into to be drawn
    Bitmap paddle_, ball_, skull_;
    COLORREF ballClear_ = RGB(255, 255, 255);
    HICON flame_ = nullptr;
};

}  // namespace tamblo::window
