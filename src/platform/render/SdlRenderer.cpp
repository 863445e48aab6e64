#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}
}  // namespace

SdlRenderer::SdlRenderer(uint32_t sdlFlags) : session_(sdlFlags) {}

SdlRenderer::~SdlRenderer() {
    FreeRenderer();
}

void SdlRenderer::FreeRenderer() {
    // Textures and fonts go before the renderer and the session they belong to.
    texts_.reset();
    textures_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::Adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer_);
    fonts_ = std::make_unique<FontCache>();
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
}

PixelSize SdlRenderer::OutputSize() const {
    PixelSize s;
    if (!renderer_) return s;
    SDL_RenderGetLogicalSize(renderer_, &s.width, &s.height);
    if (s.width <= 0 || s.height <= 0) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!renderer_) return;
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    if (!renderer_ || color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    Uint8 a = Byte(color.a);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), a);
    // An opaque fill needs no blending, and SDL's plain fill is many times faster in software.
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
    if (!renderer_ || d.color.a <= 0.0f || d.dst.w == 0.0f || d.dst.h == 0.0f) return;
    bool plain = d.angle == 0.0f && !d.flipX && !d.flipY;
    if (d.texture.empty() && plain && d.uv == Rect{0, 0, 1, 1}) {
        FillRect(d.dst, d.color);  // much cheaper than a scaled copy in software
        return;
    }
    const TextureCache::Entry& t =
        d.texture.empty() ? textures_->White() : textures_->Get(d.texture);
    if (!t.texture) return;
    Tint(t.texture, d.color);
    SDL_Rect src{static_cast<int>(std::lround(d.uv.x * t.width)),
                 static_cast<int>(std::lround(d.uv.y * t.height)),
                 std::max(1, static_cast<int>(std::lround(d.uv.w * t.width))),
                 std::max(1, static_cast<int>(std::lround(d.uv.h * t.height)))};
    SDL_FRect dst{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
    if (plain) {
        SDL_RenderCopyF(renderer_, t.texture, &src, &dst);
        return;
    }
    SDL_FPoint center{d.center.x, d.center.y};
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, t.texture, &src, &dst, d.angle, &center,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawText(const TextDraw& d) {
    if (!renderer_ || d.text.empty() || d.color.a <= 0.0f || d.pixelSize < 1.0f) return;
    float scale = PixelScale();
    int px = static_cast<int>(std::lround(d.pixelSize * scale));
    int wrap = d.wrap && d.box.w > 0.0f ? static_cast<int>(d.box.w * scale) : 0;
    const TextCache::Entry& e = texts_->Get(d.text, px, d.bold, wrap);
    if (!e.texture) return;
    float w = e.width / scale, h = e.height / scale;
    int col = static_cast<int>(d.align) % 3, row = static_cast<int>(d.align) / 3;
    float x = d.box.x + (d.box.w - w) * 0.5f * col;
    float y = d.box.y + (d.box.h - h) * 0.5f * row;
    Tint(e.texture, d.color);
    SDL_FRect dst{std::round(x), std::round(y), w, h};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

Vec2 SdlRenderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
    if (!fonts_ || text.empty()) return {};
    TTF_Font* font = fonts_->Get(static_cast<int>(std::lround(pixelSize)), bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

PixelSize SdlRenderer::TextureSize(std::string_view path) {
    if (!textures_) return {};
    const TextureCache::Entry& t = textures_->Get(path);
    if (t.missing) return {};
    return {t.width, t.height};
}

bool SdlRenderer::WriteTarget(const std::string& path) {
    if (!renderer_) return false;
    // The read size is the viewport in physical pixels, which is what ReadPixels copies.
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = static_cast<int>(std::floor(vp.w * sx)), h = static_cast<int>(std::floor(vp.h * sy));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, w), std::max(1, h), 32,
                                                       SDL_PIXELFORMAT_RGBA32);
    bool ok = shot &&
              SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Warning("Screenshot " + path + " not written: " + SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

std::optional<Pixel> SdlRenderer::ReadPixel(int x, int y) {
    PixelSize s = OutputSize();
    if (!renderer_ || x < 0 || y < 0 || x >= s.width || y >= s.height) return std::nullopt;
    SDL_Rect r{x, y, 1, 1};
    Uint32 value = 0;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &value, 4) != 0)
        return std::nullopt;
    auto* b = reinterpret_cast<const Uint8*>(&value);
    return Pixel{b[0], b[1], b[2], b[3]};
}
