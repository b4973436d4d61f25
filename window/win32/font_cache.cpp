// SPDX-License-Identifier: MIT
#include "font_cache.h"

#include "wide_text.h"

namespace tamblo::window {

FontCache::~FontCache()
{
    if (font_)
        DeleteObject(font_);
}

HFONT FontCache::For(std::string_view family, int pixelHeight)
{
    if (font_ && family_ == family && pixelHeight_ == pixelHeight)
        return font_;
    if (font_)
        DeleteObject(font_);
    family_ = family;
    pixelHeight_ = pixelHeight;
    // A negative height asks for the characters' height rather than the cell's.
    font_ = CreateFontW(-pixelHeight_, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(family_).c_str());
    return font_;
}

}  // namespace tamblo::window
