#include "platform/render/OffScreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/engine/Log.h"

namespace {
// One row of an opaque fill, sixteen pixels a step where SSE2 is there.
void FillRow(Uint32* p, int n, Uint32 value) {
#ifdef __SSE2__
    const __m128i v = _mm_set1_epi32(static_cast<int>(value));
    for (; n >= 16; n -= 16, p += 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 8), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 12), v);
    }
    for (; n >= 4; n -= 4, p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
#endif
    for (; n > 0; --n) *p++ = value;
}

// One pixel of straight alpha over the frame, as SDL blends.
Uint32 Blend(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const Uint32 k = 255 - a;
    auto mix = [&](int shift) {
        const Uint32 sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        return ((sc * a + dc * k + 127) / 255) << shift;
    };
    const Uint32 outA = a + ((d >> 24) * k + 127) / 255;
    return (outA << 24) | mix(16) | mix(8) | mix(0);
}

// A row of a picture over the frame. Scenery pictures are opaque or clear pixel by pixel, so
// four pixels at a time are chosen between, and only a group with a partly clear pixel blends.
void BlendRow(Uint32* to, const Uint32* src, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i alpha = _mm_and_si128(s, opaque);
        const __m128i shown = _mm_cmpeq_epi32(alpha, opaque);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        if (_mm_movemask_epi8(_mm_or_si128(shown, clear)) != 0xFFFF) {
            for (int j = i; j < i + 4; ++j) to[j] = Blend(src[j], to[j]);
            continue;
        }
        const int all = _mm_movemask_epi8(shown);
        if (all == 0) continue;
        auto* at = reinterpret_cast<__m128i*>(to + i);
        if (all == 0xFFFF) {
            _mm_storeu_si128(at, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(shown, s), _mm_andnot_si128(shown, d)));
    }
#endif
    for (; i < n; ++i) to[i] = Blend(src[i], to[i]);
}

// Off-screen never opens a display: force the dummy driver before video starts.
uint32_t DummyVideo() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}
}  // namespace

OffScreenRenderer::OffScreenRenderer(int width, int height) : SdlRenderer(DummyVideo()) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // chosen now; a later window picks its own driver
    if (!session_.Ok()) {
        Log::Error("Off-screen renderer cannot start: " + session_.Error());
        return;
    }
    // ARGB8888 is the format SDL's software blitters and fills are fastest on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        Log::Error(std::string("Off-screen surface cannot be made: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        Log::Error(std::string("Software renderer cannot be made: ") + SDL_GetError());
        return;
    }
    Adopt(r);
}

OffScreenRenderer::~OffScreenRenderer() {
    FreeRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffScreenRenderer::FillOpaque(const DrawQueue::IntRect& r, Color color) {
    // SDL's SSE fill pays about half a microsecond per row, which makes a screenful of small
    // opaque rectangles (scenery rows, UI panels) cost milliseconds. Rows written here cost
    // what their bytes cost. SDL's queue is flushed first so the order of draws is kept.
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, surface_->w), y1 = std::min(r.y + r.h, surface_->h);
    if (x0 >= x1 || y0 >= y1) return;
    SDL_RenderFlush(renderer_);
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    Uint32 value = SDL_MapRGBA(surface_->format, byte(color.r), byte(color.g), byte(color.b), 255);
    for (int y = y0; y < y1; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch);
        FillRow(row + x0, x1 - x0, value);
    }
}

void OffScreenRenderer::CopyNow(const DrawQueue::Copy& c) {
    const SDL_Surface* from = c.pixels;
    if (!from || from->format->format != surface_->format->format) {
        SdlRenderer::CopyNow(c);
        return;
    }
    // Pixel for pixel, clipped to both surfaces; SDL's queue is flushed first to keep the order.
    const int x = static_cast<int>(std::lround(c.x)), y = static_cast<int>(std::lround(c.y));
    const int x0 = std::max({x, 0, x - c.src.x}), y0 = std::max({y, 0, y - c.src.y});
    const int x1 = std::min({x + c.src.w, surface_->w, x - c.src.x + from->w});
    const int y1 = std::min({y + c.src.h, surface_->h, y - c.src.y + from->h});
    if (x0 >= x1 || y0 >= y1) return;
    SDL_RenderFlush(renderer_);
    const int n = x1 - x0;
    for (int ty = y0; ty < y1; ++ty) {
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                             ty * surface_->pitch) +
                   x0;
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) +
                                                          (ty - y + c.src.y) * from->pitch) +
                          (x0 - x + c.src.x);
        if (c.opaque) {
            std::memcpy(to, src, static_cast<size_t>(n) * 4);
            continue;
        }
        BlendRow(to, src, n);
    }
}

void OffScreenRenderer::EndFrame() {
    if (!renderer_) return;
    FinishFrame();
    SDL_RenderPresent(renderer_);
}

bool OffScreenRenderer::SaveScreenshot(const std::string& path) {
    if (!surface_) return false;
    FlushQueue();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Warning("Screenshot " + path + " not written: " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}

std::optional<Pixel> OffScreenRenderer::ReadPixel(int x, int y) {
    FlushQueue();
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Pixel p;
    SDL_GetRGBA(value, surface_->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}
