#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

/// The images one SDL renderer has loaded, by path. PNG and SVG files load through SDL_image;
/// a file that cannot be loaded is logged once and drawn as a magenta placeholder, so a
/// missing sprite is visible but never fatal. Main thread only.
class TextureCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool missing = false;
    };

    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The image at path (loaded on first use), or the placeholder when it cannot be loaded.
    const Entry& Get(std::string_view path);
    /// A small opaque white texture, tinted to draw solid shapes that rotate.
    const Entry& White();
    /// Frees every loaded image (they reload on use).
    void Clear();
    int Count() const { return static_cast<int>(entries_.size()); }

    /// A relative path is looked up under the data folder; an absolute one is used as it is.
    static std::string Resolve(std::string_view path);
    /// The data folder images are found under (DataRoot::Path()).
    static const std::string& DataRoot();
    static void SetDataRoot(std::string root);
    /// SVG files are rasterised at their own size times this (e.g. 2 on a dense screen).
    static void SetSvgScale(float scale);

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Entry Load(const std::string& path);
    Entry MakeSolid(unsigned char r, unsigned char g, unsigned char b);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> entries_;
    Entry white_;
    Entry placeholder_;
};
