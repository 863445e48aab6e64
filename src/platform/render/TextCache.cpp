/*
 * Turns text into textures and keeps them by content and style, so drawing the same label again is
 * a lookup. Get stamps each entry it hands out with the current frame; EndFrame advances that
 * frame and sweeps entries left unused too long, while ReleaseUnused frees whatever the finished
 * frame skipped.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/engine/Log.h"

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer), fonts_(fonts) {}

TextCache::~TextCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextCache::Entry& TextCache::Get(std::string_view text, int pixelSize, bool bold,
                                       int wrapWidth) {
    // The buffer is reused between lookups. Size 24, bold, no wrapping and the text Hi give
    // 24b0|Hi.
    key_.clear();
    key_ += std::to_string(pixelSize);
    key_ += bold ? 'b' : 'r';
    key_ += std::to_string(wrapWidth);
    key_ += '|';
    key_ += text;
    if (auto it = entries_.find(key_); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second;
    }
    Entry e;
    e.lastUsed = frame_;
    std::string str(text);
    if (TTF_Font* font = fonts_.Get(pixelSize, bold)) {
        SDL_Color white{255, 255, 255, 255};
        bool multiLine = wrapWidth > 0 || str.find('\n') != std::string::npos;
        SDL_Surface* s = multiLine
                             ? TTF_RenderUTF8_Blended_Wrapped(font, str.c_str(), white, wrapWidth)
                             : TTF_RenderUTF8_Blended(font, str.c_str(), white);
        if (s) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        } else {
            Log::Warning("Text \"" + str + "\" cannot be rendered: " + TTF_GetError());
        }
    }
    // A failed text is stored too, with a null texture, so it is not tried and logged again on
    // each draw.
    return entries_.emplace(key_, e).first->second;
}

void TextCache::EndFrame(int keepFrames) {
    ++frame_;
    if (entries_.size() < 64) return;  // a few labels are not worth sweeping for
    std::erase_if(entries_, [&](auto& kv) {
        // Used in frame 10 with keepFrames 120, an entry survives frame 130 and may go at 131.
        if (frame_ - kv.second.lastUsed <= keepFrames) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

int TextCache::ReleaseUnused() {
    const size_t before = entries_.size();
    std::erase_if(entries_, [&](auto& kv) {
        // EndFrame has already moved frame_ on, so a stamp of frame_ - 1 means the last frame drew
        // it.
        if (kv.second.lastUsed + 1 >= frame_) return false;
        if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    return static_cast<int>(before - entries_.size());
}
