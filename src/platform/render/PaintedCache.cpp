/*
 * Keeps painted pictures as surfaces with their cut parts, and makes textures only when asked. Get
 * paints on a miss and stamps the entry with the current frame; BeginFrame advances that frame and
 * evicts by the stamps once the pixel total passes the budget. Every path that adds or frees a
 * surface must keep that total in step.
 */
#include "platform/render/PaintedCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/render/TextureCache.h"

PaintedCache::PaintedCache(SDL_Renderer* renderer, int64_t pixelBudget)
    : renderer_(renderer), budget_(pixelBudget) {}

PaintedCache::~PaintedCache() {
    Clear();
}

// Each strip is scanned downwards, and neighbouring rows of the same kind merge into one part.
// With 20 rows, 0 to 4 clear, 5 to 9 mixed and 10 to 19 opaque, a strip yields a mixed part at y
// 5, height 5, and an opaque one at y 10, height 10.
std::vector<PaintedCache::Part> PaintedCache::Cut(const PaintedImage& image, int stripWidth) {
    std::vector<Part> parts;
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0 || image.pixels.size() < static_cast<size_t>(w) * h) return parts;
    stripWidth = std::max(stripWidth, 1);
    enum Kind { Clear, Mixed, Opaque };
    for (int x0 = 0; x0 < w; x0 += stripWidth) {
        const int x1 = std::min(w, x0 + stripWidth);
        Kind open = Clear;
        int from = 0;
        // The extra step at y == h counts as a clear row, which closes a run reaching the bottom
        // edge.
        for (int y = 0; y <= h; ++y) {
            Kind kind = Clear;
            if (y < h) {
                const uint32_t* row = image.pixels.data() + static_cast<size_t>(y) * w;
                bool anyShown = false, allOpaque = true;
                for (int x = x0; x < x1; ++x) {
                    const uint32_t a = row[x] >> 24;
                    anyShown |= a != 0;
                    allOpaque &= a == 255;
                }
                kind = allOpaque ? Opaque : anyShown ? Mixed : Clear;
            }
            if (kind == open) continue;
            if (open != Clear) parts.push_back({x0, from, x1 - x0, y - from, open == Opaque});
            open = kind;
            from = y;
        }
    }
    return parts;
}

// The returned pointer survives later insertions, as unordered_map does not move its elements, but
// not the entry's eviction or Clear.
PaintedCache::Entry* PaintedCache::Get(uint64_t key, const Painter& paint) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUse = frame_;
        return it->second.pixels ? &it->second : nullptr;
    }
    PaintedImage image = paint ? paint() : PaintedImage{};
    ++painted_;
    TextureCache::NoteRasterised("painted picture " + std::to_string(image.width) + "x" +
                                 std::to_string(image.height));
    Entry e;
    e.lastUse = frame_;
    if (image.width > 0 && image.height > 0 &&
        image.pixels.size() >= static_cast<size_t>(image.width) * image.height) {
        e.pixels = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
    }
    if (e.pixels) {
        // Copied row by row because the surface's pitch may be wider than the picture's packed
        // rows.
        for (int y = 0; y < image.height; ++y)
            std::memcpy(static_cast<Uint8*>(e.pixels->pixels) + y * e.pixels->pitch,
                        image.pixels.data() + static_cast<size_t>(y) * image.width,
                        static_cast<size_t>(image.width) * 4);
        e.width = image.width;
        e.height = image.height;
        e.parts = Cut(image, kStripWidth);
        pixels_ += static_cast<int64_t>(e.width) * e.height;
    }
    // An empty picture is kept too, so it is not painted again each frame.
    Entry& kept = entries_.emplace(key, std::move(e)).first->second;
    return kept.pixels ? &kept : nullptr;
}

SDL_Texture* PaintedCache::TextureOf(Entry& e) {
    if (!e.texture && e.pixels && renderer_) {
        e.texture = SDL_CreateTextureFromSurface(renderer_, e.pixels);
        if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    return e.texture;
}

void PaintedCache::BeginFrame() {
    ++frame_;
    if (pixels_ > budget_) FreeOverBudget();
}

void PaintedCache::FreeOverBudget() {
    std::vector<std::pair<uint64_t, uint64_t>> olds;  // last use, key
    // BeginFrame has already advanced the counter: at frame 10 an entry last used in 9 stays, and
    // one from 8 may go.
    for (const auto& [key, e] : entries_)
        if (e.lastUse + 1 < frame_) olds.push_back({e.lastUse, key});
    std::sort(olds.begin(), olds.end());
    for (const auto& [lastUse, key] : olds) {
        // Freeing goes on down to three quarters of the budget, so the next few pictures do not
        // set off another sort at once. If recent pictures alone exceed that, the total stays
        // above it.
        if (pixels_ <= budget_ * 3 / 4) break;
        auto it = entries_.find(key);
        Entry& e = it->second;
        pixels_ -= static_cast<int64_t>(e.width) * e.height;
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
        entries_.erase(it);
    }
}

// Must run while the SDL renderer is alive, because destroying a renderer also frees its textures.
void PaintedCache::Clear() {
    for (auto& [key, e] : entries_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.pixels) SDL_FreeSurface(e.pixels);
    }
    entries_.clear();
    pixels_ = 0;
}
