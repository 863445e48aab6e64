#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

/// The pictures the game paints itself (scenery traced once at a zoom), by key, for one SDL
/// renderer. Each is kept as its pixels and cut into parts: upright strips that are either
/// opaque throughout, so they hide what is under them, or partly clear; rows clear across a
/// strip are left out. The pixels kept are bounded: the least recently drawn pictures go first,
/// never one the last frame drew. Main thread only.
class PaintedCache {
  public:
    struct Part {
        int x = 0, y = 0, w = 0, h = 0;
        bool opaque = false;
    };
    struct Entry {
        SDL_Surface* pixels = nullptr;   ///< ARGB8888
        SDL_Texture* texture = nullptr;  ///< made on the first copy through SDL
        int width = 0;
        int height = 0;
        std::vector<Part> parts;
        uint64_t lastUse = 0;
    };

    /// Width of the strips a picture is cut into: narrower strips leave less of an outline's
    /// edge to blend, wider ones make fewer draws.
    static constexpr int kStripWidth = 32;
    /// Pixels all the pictures may hold together: the scenery of a few zooms.
    static constexpr int64_t kPixelBudget = 8 * 1024 * 1024;

    explicit PaintedCache(SDL_Renderer* renderer, int64_t pixelBudget = kPixelBudget);
    ~PaintedCache();
    PaintedCache(const PaintedCache&) = delete;
    PaintedCache& operator=(const PaintedCache&) = delete;

    /// The picture kept under key, painted now when it is not (nullptr when it is empty).
    Entry* Get(uint64_t key, const Painter& paint);
    /// The picture's texture, made on first use.
    SDL_Texture* TextureOf(Entry& entry);
    /// Starts a frame: pictures beyond the budget are freed.
    void BeginFrame();
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    int64_t Pixels() const { return pixels_; }
    /// Pictures painted so far.
    int Painted() const { return painted_; }

    /// The strips of a picture, top to bottom in each strip, strips left to right.
    static std::vector<Part> Cut(const PaintedImage& image, int stripWidth);

  private:
    void FreeOverBudget();

    SDL_Renderer* renderer_;
    int64_t budget_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    int64_t pixels_ = 0;
    int painted_ = 0;
};
