// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tamblo::window {

// The font the last text step asked for, made once and kept while the steps
// ask for the same: every frame draws its labels in one font, fitted once
// to their text.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of this family whose characters are pixelHeight pixels high,
    // or a little smaller where the face the system gives for the family (a
    // stand-in, where it lacks it) sets `text` wider than `width` on `dc`:
    // the text then shows whole instead of losing its last letter.
    HFONT For(HDC dc, std::string_view family, int pixelHeight, std::string_view text, int width);

private:
    HFONT Make(int pixelHeight) const;
    bool Fits(HDC dc, HFONT font) const;

    HFONT font_ = nullptr;
    std::string family_;
    int pixelHeight_ = 0;
    std::string text_;
    int width_ = 0;
};

}  // namespace tamblo::window
