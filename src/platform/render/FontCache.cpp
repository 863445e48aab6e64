/*
 * Opens fonts on demand and keeps each result, failures included, under its clamped size and
 * weight until the cache is cleared. The two file paths are shared by every cache in the process,
 * while the open handles belong to one cache. A path set later therefore affects only sizes that
 * are not yet kept.
 */
#include "platform/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "platform/engine/Log.h"

namespace {
std::string regularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
std::string boldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}  // namespace

FontCache::~FontCache() {
    Clear();
}

void FontCache::Clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(pixelSize, bold);
    // A kept nullptr is returned too, so a failed file is not tried again at that size before
    // Clear.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& file = bold ? boldFile : regularFile;
    // At SDL_ttf's 72 dpi a point is a pixel, so the point size is the em height in pixels.
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !warned_[bold ? 1 : 0]) {
        warned_[bold ? 1 : 0] = true;
        Log::Warning("Font " + file + " cannot be opened (" + TTF_GetError() +
                     "); its texts are not drawn");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

void FontCache::SetFontFiles(std::string regular, std::string bold) {
    regularFile = std::move(regular);
    boldFile = std::move(bold);
}

std::string FontCache::RegularFile() {
    return regularFile;
}
std::string FontCache::BoldFile() {
    return boldFile;
}
