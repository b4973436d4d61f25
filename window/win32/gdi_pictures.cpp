// SPDX-License-Identifier: MIT
#include "win32/gdi_pictures.h"

#include <string>

#include "core/picture_definition.h"
#include "win32/resource_ids.h"
#include "core/window_definition.h"

namespace tamblo::window {
namespace {

// Loads the playfield's pictures from the program's resources, checks the bitmaps against their
// defined sizes, and draws them on a given DC. The constructor loads everything or throws, so Draw
// has no missing picture to deal with. The bitmaps are drawn through one shared memory DC, into
// which each is selected just for its copy; the flame is an icon and does without it.
std::string Sized(int width, int height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

GdiPictures::GdiPictures(HINSTANCE instance) : source_(CreateCompatibleDC(nullptr))
{
    // DrawBall relies on the bottom-left colour being the clear one; should the definition stop
    // saying so, the build fails here.
    static_assert(DefinitionOf(Picture::Ball).clearBottomLeftColour);
    try {
        paddle_ = Load(instance, MAKEINTRESOURCEW(TAMBLO_PADDLE), Picture::Paddle);
        ball_ = Load(instance, MAKEINTRESOURCEW(TAMBLO_BALL), Picture::Ball);
        skull_ = Load(instance, MAKEINTRESOURCEW(TAMBLO_SKULL), Picture::Skull);
        const PictureDefinition& flame = DefinitionOf(Picture::Flame);
        // The icon is asked for at its defined size and LoadImageW delivers it so, which is why no
        // size check follows as in Load.
        flame_ = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(TAMBLO_FLAME), IMAGE_ICON, flame.width, flame.height, 0));
        if (!flame_)
            throw PictureError(std::string("cannot load the picture of ") + flame.words + ": error "
                               + std::to_string(GetLastError()) + "; the installation looks broken");
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so what has loaded
        // so far is freed here.
        Release();
        throw;
    }
    const HGDIOBJ was = SelectObject(source_, ball_.handle);
    // Rows count from the top, so height - 1 is the bottom one. The colour is read once and kept
    // for DrawBall.
    ballClear_ = GetPixel(source_, 0, ball_.height - 1);
    SelectObject(source_, was);
}

GdiPictures::~GdiPictures()
{
    Release();
}

void GdiPictures::Release()
{
    // After a failed load some handles are still null and are skipped.
    for (Bitmap* bitmap : {&paddle_, &ball_, &skull_})
        if (bitmap->handle)
            DeleteObject(bitmap->handle);
    if (flame_)
        DestroyIcon(flame_);
    if (source_)
        DeleteDC(source_);
    // Cleared so that a handle already freed is not taken for a live one.
    paddle_ = ball_ = skull_ = {};
    flame_ = nullptr;
    source_ = nullptr;
}

GdiPictures::Bitmap GdiPictures::Load(HINSTANCE instance, const wchar_t* name, Picture picture)
{
    const PictureDefinition& defined = DefinitionOf(picture);
    const char* what = defined.words;
    const int width = defined.width;
    const int height = defined.height;
    // Zero for both sizes, without LR_DEFAULTSIZE, loads the bitmap at its own size. Asking for
    // the defined size would stretch a wrong picture to fit, and the check below would never
    // notice.
    const auto handle = static_cast<HBITMAP>(LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!handle)
        throw PictureError(std::string("cannot load the picture of ") + what + ": error "
                           + std::to_string(GetLastError()) + "; the installation looks broken");
    BITMAP info{};
    GetObjectW(handle, sizeof info, &info);
    if (info.bmWidth != width || info.bmHeight != height) {
        // No member holds the bitmap yet, so Release would not find it: it is deleted here before
        // the throw.
        DeleteObject(handle);
        throw PictureError(std::string("the picture of ") + what + " is " + Sized(info.bmWidth, info.bmHeight)
                           + ", not " + Sized(width, height) + "; the installation looks broken");
    }
    return {handle, width, height};
}

void GdiPictures::Draw(HDC dc, Picture picture, int x, int y) const
{
    switch (picture) {
    case Picture::Paddle: DrawOpaque(dc, x, y, paddle_); return;
    case Picture::Ball: DrawBall(dc, x, y); return;
    case Picture::Skull: DrawOpaque(dc, x, y, skull_); return;
    case Picture::Flame: DrawFlame(dc, x, y); return;
    }
}

void GdiPictures::DrawOpaque(HDC dc, int x, int y, const Bitmap& bitmap) const
{
    const HGDIOBJ was = SelectObject(source_, bitmap.handle);
    BitBlt(dc, x, y, bitmap.width, bitmap.height, source_, 0, 0, SRCCOPY);
    // Putting the former bitmap back leaves this one free to be selected again, and to be deleted
    // in Release.
    SelectObject(source_, was);
}

void GdiPictures::DrawBall(HDC dc, int x, int y) const
{
    const HGDIOBJ was = SelectObject(source_, ball_.handle);
    // TransparentBlt skips each pixel of the clear colour, wherever it lies: one inside the ball
    // would let the background through as well.
    TransparentBlt(dc, x, y, ball_.width, ball_.height, source_, 0, 0, ball_.width, ball_.height, ballClear_);
    SelectObject(source_, was);
}

void GdiPictures::DrawFlame(HDC dc, int x, int y) const
{
    const PictureDefinition& flame = DefinitionOf(Picture::Flame);
    // DI_NORMAL applies the icon's mask together with its image, so no clear colour is needed.
    DrawIconEx(dc, x, y, flame_, flame.width, flame.height, 0, nullptr, DI_NORMAL);
}

}  // namespace tamblo::window
