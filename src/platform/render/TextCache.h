#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/FontCache.h"

struct SDL_Renderer;
struct SDL_Texture;

/// Rendered texts as white textures (tinted when drawn), so a label that does not change is
/// rasterised once. Entries not drawn for a while are freed at the end of a frame.
class TextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastUsed = 0;
    };

    TextCache(SDL_Renderer* renderer, FontCache& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture for the text (nullptr texture when it cannot be drawn). wrapWidth 0 keeps one
    /// line per newline-free text.
    const Entry& Get(std::string_view text, int pixelSize, bool bold, int wrapWidth);
    /// Frees entries unused for more than keepFrames frames; called once per frame.
    void EndFrame(int keepFrames = 120);
    /// Frees every entry the last frame did not draw; returns how many.
    int ReleaseUnused();
    int Count() const { return static_cast<int>(entries_.size()); }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    SDL_Renderer* renderer_;
    FontCache& fonts_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    std::string key_;
    int64_t frame_ = 0;
};
