// SPDX-License-Identifier: MIT
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tamblo::window {

// The font the last text step asked for, made once and kept while the steps
// ask for the same: every frame draws its labels in one font.
class FontCache {
public:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font of this family whose characters are pixelHeight pixels high.
    HFONT For(std::string_view family, int pixelHeight);

private:
    HFONT font_ = nullptr;
    std::string family_;
    int pixelHeight_ = 0;
};

}  // namespace tamblo::window
