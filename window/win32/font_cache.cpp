// SPDX-License-Identifier: MIT
#include "win32/font_cache.h"

#include "win32/wide_text.h"

namespace tamblo::window {
namespace {

// Below this a label is harder to read than one that loses a letter.
constexpr int SmallestPixelHeight = 8;

}  // namespace

FontCache::~FontCache()
{
    if (font_)
        DeleteObject(font_);
}

HFONT FontCache::For(HDC dc, std::string_view family, int pixelHeight, std::string_view text, int width)
{
    if (font_ && family_ == family && pixelHeight_ == pixelHeight && text_ == text && width_ == width)
        return font_;
    if (font_)
        DeleteObject(font_);
    family_ = family;
    pixelHeight_ = pixelHeight;
    text_ = text;
    width_ = width;
    // Tahoma at its height fits; a wider stand-in steps down a pixel at a time.
    font_ = Make(pixelHeight_);
    for (int height = pixelHeight_ - 1; height >= SmallestPixelHeight && !Fits(dc, font_); --height) {
        DeleteObject(font_);
        font_ = Make(height);
    }
    return font_;
}

// A negative height asks for the characters' height rather than the cell's.
HFONT FontCache::Make(int pixelHeight) const
{
    return CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(family_).c_str());
}

// Strictly narrower than the width: a letter's ink may reach past its advance
// by a pixel, and the label's last column is where a cut would show.
bool FontCache::Fits(HDC dc, HFONT font) const
{
    const std::wstring text = Wide(text_);
    const HGDIOBJ was = SelectObject(dc, font);
    SIZE size{};
    const bool measured = GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, was);
    return !measured || size.cx < width_;
}

}  // namespace tamblo::window
