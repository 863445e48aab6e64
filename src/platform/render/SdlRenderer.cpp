/*
 * Turns sprites, texts, fills and painted pictures into SDL calls, with caches built over one
 * SDL_Renderer. A draw becomes fills or copies that go to SDL at once or, when queued_ is set,
 * wait in queue_ until FlushQueue plays them through FillOpaque, FillBlended and CopyNow. Adopt
 * must run before anything can be drawn. Reading pixels back or finishing the frame flushes the
 * queue first, so the target holds what was asked for so far.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace {
// Out-of-range values are clamped before scaling, and the result is rounded: 0.5 gives 127.5 and
// so 128, 1.2 gives 255.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The colour and alpha stay on the texture after the copy, and cached textures are shared between
// draws, so CopyNow sets both each time.
void Tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(t, Byte(c.a));
}
}  // namespace

SdlRenderer::SdlRenderer(uint32_t sdlFlags) : session_(sdlFlags) {}

SdlRenderer::~SdlRenderer() {
    // The body runs before session_ is destroyed, so SDL is still up while textures, fonts and
    // renderer go.
    FreeRenderer();
}

void SdlRenderer::FreeRenderer() {
    // Textures and fonts go before the renderer and the session they belong to.
    texts_.reset();
    textures_.reset();
    painted_.reset();
    fonts_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderer::Adopt(SDL_Renderer* renderer) {
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    textures_ = std::make_unique<TextureCache>(renderer_);
    painted_ = std::make_unique<PaintedCache>(renderer_);
    fonts_ = std::make_unique<FontCache>();
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_);
    // In software every pixel written costs, so hidden parts are cut before drawing; a GPU
    // draws overdraw for free and gets the draws at once.
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    queued_ = software_;
}

void SdlRenderer::SetCutOverdraw(bool on) {
    // Flushed while queued_ still has its old value: once it is false, FlushQueue returns early
    // and the held draws would not reach SDL.
    FlushQueue();
    queued_ = on && software_;
}

PixelSize SdlRenderer::OutputSize() const {
    PixelSize s;
    if (!renderer_) return s;
    SDL_RenderGetLogicalSize(renderer_, &s.width, &s.height);
    // SDL reports 0 by 0 when no logical size was set, and the real output size is used then.
    if (s.width <= 0 || s.height <= 0) SDL_GetRendererOutputSize(renderer_, &s.width, &s.height);
    return s;
}

void SdlRenderer::BeginFrame(Color clear) {
    if (!renderer_) return;
    textures_->BeginFrame();
    painted_->BeginFrame();
    if (queued_) {
        PixelSize s = OutputSize();
        queue_.Begin(s.width, s.height, clear);
        return;
    }
    // The logical picture only (a clear would also paint a window's letterbox bars).
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);
}

void SdlRenderer::FillRect(const Rect& rect, Color color) {
    if (!renderer_ || color.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return;
    if (queued_) {
        // Truncated to pixels as SDL's software renderer does, at least one pixel.
        int x = static_cast<int>(rect.x), y = static_cast<int>(rect.y);
        // A fill at x 10.7 with width 0.4 becomes x 10, width 1. Alpha that rounds to 255, such as
        // 0.999, is passed as exactly 1.0, so a colour that would reach SDL as opaque is opaque in
        // the queue too.
        queue_.Fill(
            {x, y, std::max(static_cast<int>(rect.w), 1), std::max(static_cast<int>(rect.h), 1)},
            Byte(color.a) == 255 ? Color{color.r, color.g, color.b, 1.0f} : color);
        return;
    }
    Uint8 a = Byte(color.a);
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), a);
    SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRenderer::FillOpaque(const DrawQueue::IntRect& r, Color color) {
    // An opaque fill needs no blending, and SDL's plain fill is many times faster in software.
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), 255);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &rect);
}

void SdlRenderer::FillBlended(const DrawQueue::IntRect& r, Color color) {
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_RenderFillRect(renderer_, &rect);
}

// Sends one copy to SDL, through the plain call when there is no turn or mirror. A copy without a
// texture is dropped here; a subclass that draws from painted pixels overrides this.
void SdlRenderer::CopyNow(const DrawQueue::Copy& c) {
    if (!c.texture) return;
    Tint(c.texture, c.color);
    SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
    SDL_FRect dst{c.x, c.y, c.w, c.h};
    if (c.angle == 0.0 && c.flip == 0) {
        SDL_RenderCopyF(renderer_, c.texture, &src, &dst);
        return;
    }
    SDL_FPoint center{c.center.x, c.center.y};
    SDL_RenderCopyExF(renderer_, c.texture, &src, &dst, c.angle, &center,
                      static_cast<SDL_RendererFlip>(c.flip));
}

void SdlRenderer::Issue(const DrawQueue::Copy& c) {
    if (queued_)
        queue_.Draw(c);
    else
        CopyNow(c);
}

// Plays the held draws through three callbacks. FillOpaque and CopyNow are virtual, so a
// subclass's versions serve queued draws as well. Nothing happens when draws are not being queued
// or none wait, so callers need not check first.
void SdlRenderer::FlushQueue() {
    if (!renderer_ || !queued_ || queue_.Empty()) return;
    DrawQueue::Sink sink;
    sink.opaqueFill = [this](const DrawQueue::IntRect& r, Color c) { FillOpaque(r, c); };
    sink.blendFill = [this](const DrawQueue::IntRect& r, Color c) { FillBlended(r, c); };
    sink.copy = [this](const DrawQueue::Copy& c) { CopyNow(c); };
    queue_.Flush(sink);
}

void SdlRenderer::FinishFrame() {
    // Queued copies hold plain texture pointers, so they are drawn before the text cache sweeps
    // and may free some of those textures.
    FlushQueue();
    if (texts_) texts_->EndFrame();
}

void SdlRenderer::DrawSprite(const SpriteDraw& d) {
    if (!renderer_ || d.color.a <= 0.0f || d.dst.w <= 0.0f || d.dst.h <= 0.0f) return;
    bool plain = d.angle == 0.0f && !d.flipX && !d.flipY;
    // A turned, mirrored or partial solid quad can't be a plain fill, so it goes on as a copy of
    // the white texture.
    if (d.texture.empty() && plain && d.uv == Rect{0, 0, 1, 1}) {
        FillRect(d.dst, d.color);  // much cheaper than a scaled copy in software
        return;
    }
    DrawQueue::Copy c;
    c.color = d.color;
    c.angle = d.angle;
    c.center = d.center;
    c.x = d.dst.x, c.y = d.dst.y, c.w = d.dst.w, c.h = d.dst.h;
    int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
    if (d.texture.empty()) {
        const TextureCache::Entry& t = textures_->White();
        if (!t.texture) return;
        c.texture = t.texture;
        c.src = {0, 0, t.width, t.height};
        c.flip = flip;
        Issue(c);
        return;
    }
    // The whole image at the size this part of it is drawn, in target pixels.
    const float scale = PixelScale();
    // Example: a part with uv.w 0.25 drawn 50 wide at scale 2 gives dw 100 and fullW 400, so the
    // image is asked for at 400 and 100 of its pixels are shown. The floor of 1e-4 keeps a zero uv
    // size from dividing by zero.
    const float dw = d.dst.w * scale, dh = d.dst.h * scale;
    const int fullW = static_cast<int>(std::lround(dw / std::max(d.uv.w, 1e-4f)));
    const int fullH = static_cast<int>(std::lround(dh / std::max(d.uv.h, 1e-4f)));
    constexpr int kLargest = 4096;  // beyond this the natural image is scaled instead
    const bool sized = fullW >= 1 && fullH >= 1 && fullW <= kLargest && fullH <= kLargest;
    const TextureCache::Entry& t = sized
                                       ? textures_->Sized(d.texture, fullW, fullH, d.flipX, d.flipY)
                                       : textures_->Get(d.texture);
    if (!t.texture) return;
    // A copy made mirrored is drawn straight, from the mirrored place of the part asked for.
    const float u = t.flipX ? 1.0f - d.uv.x - d.uv.w : d.uv.x;
    const float v = t.flipY ? 1.0f - d.uv.y - d.uv.h : d.uv.y;
    // Only the mirroring the texture lacks is left to SDL, so a match on an axis means no flip
    // there. With t.flipX, a part at uv.x 0.1 and uv.w 0.25 is read from u 0.65.
    c.flip = ((d.flipX != t.flipX) ? SDL_FLIP_HORIZONTAL : 0) |
             ((d.flipY != t.flipY) ? SDL_FLIP_VERTICAL : 0);
    const bool oneToOne =
        sized && std::abs(t.width - fullW) <= 1 && std::abs(t.height - fullH) <= 1;
    int sw = oneToOne ? static_cast<int>(std::lround(dw))
                      : static_cast<int>(std::lround(d.uv.w * t.width));
    int sh = oneToOne ? static_cast<int>(std::lround(dh))
                      : static_cast<int>(std::lround(d.uv.h * t.height));
    // The size is clamped first, so the limit t.width - sw below can't be negative and the source
    // part stays inside the texture.
    sw = std::clamp(sw, 1, t.width);
    sh = std::clamp(sh, 1, t.height);
    const int sx = std::clamp(static_cast<int>(std::lround(u * t.width)), 0, t.width - sw);
    const int sy = std::clamp(static_cast<int>(std::lround(v * t.height)), 0, t.height - sh);
    c.texture = t.texture;
    c.src = {sx, sy, sw, sh};
    if (oneToOne) {
        // On whole target pixels at the source's own size: software copies instead of
        // scaling, and a GPU's filter samples each texel once, so edges stay sharp.
        c.x = std::round(d.dst.x * scale) / scale, c.y = std::round(d.dst.y * scale) / scale;
        c.w = sw / scale, c.h = sh / scale;
    }
    Issue(c);
}

// Works out the same full size as DrawSprite, mirroring included, so the copy made here is the one
// a later draw asks for. Solid quads need no picture, and sizes above 4096 load the natural image,
// as the draw does.
void SdlRenderer::PreloadSprite(const SpriteDraw& d) {
    if (!renderer_ || d.texture.empty() || d.dst.w <= 0.0f || d.dst.h <= 0.0f) return;
    const float scale = PixelScale();
    const int fullW = static_cast<int>(std::lround(d.dst.w * scale / std::max(d.uv.w, 1e-4f)));
    const int fullH = static_cast<int>(std::lround(d.dst.h * scale / std::max(d.uv.h, 1e-4f)));
    if (fullW > 4096 || fullH > 4096) {
        textures_->Get(d.texture);
        return;
    }
    textures_->Preload(d.texture, fullW, fullH, d.flipX, d.flipY);
}

void SdlRenderer::PreloadImage(std::string_view path) {
    if (renderer_ && !path.empty()) textures_->PreloadNatural(path);
}

void SdlRenderer::DrawPainted(uint64_t key, int x, int y, const Painter& paint) {
    if (!renderer_) return;
    // Fetched before the on-screen test because the size comes from the entry, so a picture
    // outside the view is painted too if it is not kept yet.
    PaintedCache::Entry* e = painted_->Get(key, paint);
    if (!e) return;
    const PixelSize size = OutputSize();
    if (x >= size.width || y >= size.height || x + e->width <= 0 || y + e->height <= 0) return;
    SDL_Texture* texture = CopiesPaintedPixels() ? nullptr : painted_->TextureOf(*e);
    DrawQueue::Copy c;
    c.texture = texture;
    c.pixels = e->pixels;
    if (!queued_) {
        // Drawn at once, as on a GPU: the whole picture in one copy (painted at the logical
        // size, so a denser display scales it).
        c.src = {0, 0, e->width, e->height};
        c.x = static_cast<float>(x), c.y = static_cast<float>(y);
        c.w = static_cast<float>(e->width), c.h = static_cast<float>(e->height);
        CopyNow(c);
        return;
    }
    // By its parts, so the opaque ones hide what is under them and the clear rows cost nothing.
    c.oneToOne = true;
    for (const PaintedCache::Part& p : e->parts) {
        const int px = x + p.x, py = y + p.y;
        if (px >= size.width || py >= size.height || px + p.w <= 0 || py + p.h <= 0) continue;
        c.src = {p.x, p.y, p.w, p.h};
        c.x = static_cast<float>(px), c.y = static_cast<float>(py);
        c.w = static_cast<float>(p.w), c.h = static_cast<float>(p.h);
        c.opaque = p.opaque;
        queue_.Draw(c);
    }
}

void SdlRenderer::PreloadPainted(uint64_t key, const Painter& paint) {
    if (!renderer_) return;
    const bool was = TextureCache::InPlay();
    // The flag is off only while the picture is made and then gets its old value back, so a
    // preload leaves it as it was found.
    TextureCache::SetInPlay(false);
    if (PaintedCache::Entry* e = painted_->Get(key, paint); e && !CopiesPaintedPixels())
        painted_->TextureOf(*e);
    TextureCache::SetInPlay(was);
}

void SdlRenderer::DrawText(const TextDraw& d) {
    if (!renderer_ || d.text.empty() || d.color.a <= 0.0f || d.pixelSize < 1.0f) return;
    float scale = PixelScale();
    int px = static_cast<int>(std::lround(d.pixelSize * scale));
    // A wrap width of 0 means no wrapping; otherwise it is in target pixels, to match px.
    int wrap = d.wrap && d.box.w > 0.0f ? static_cast<int>(d.box.w * scale) : 0;
    const TextCache::Entry& e = texts_->Get(d.text, px, d.bold, wrap);
    if (!e.texture) return;
    float w = e.width / scale, h = e.height / scale;
    // The alignment value is read as row times 3 plus column, and each step moves by half the
    // spare room. A text 50 wide in a box at 100 with width 200 starts at 100, 175 or 250; in a
    // zero-width box at 100 the middle column starts at 75.
    int col = static_cast<int>(d.align) % 3, row = static_cast<int>(d.align) / 3;
    float x = d.box.x + (d.box.w - w) * 0.5f * col;
    float y = d.box.y + (d.box.h - h) * 0.5f * row;
    DrawQueue::Copy c;
    c.texture = e.texture;
    c.src = {0, 0, e.width, e.height};
    c.x = std::round(x), c.y = std::round(y), c.w = w, c.h = h;
    c.color = d.color;
    Issue(c);
}

Vec2 SdlRenderer::MeasureText(std::string_view text, float pixelSize, bool bold) {
    if (!fonts_ || text.empty()) return {};
    // Measured at the logical size as one unwrapped line, without PixelScale. The view may lack a
    // closing zero, so SDL_ttf gets a string copy.
    TTF_Font* font = fonts_->Get(static_cast<int>(std::lround(pixelSize)), bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

PixelSize SdlRenderer::TextureSize(std::string_view path) {
    if (!textures_) return {};
    PixelSize s;
    textures_->NaturalSize(path, s.width, s.height);
    return s;
}

bool SdlRenderer::WriteTarget(const std::string& path) {
    if (!renderer_) return false;
    FlushQueue();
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
    FlushQueue();  // the frame being drawn, as far as it goes
    PixelSize s = OutputSize();
    if (!renderer_ || x < 0 || y < 0 || x >= s.width || y >= s.height) return std::nullopt;
    SDL_Rect r{x, y, 1, 1};
    Uint32 value = 0;
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &value, 4) != 0)
        return std::nullopt;
    // RGBA32 names the byte order in memory, so reading bytes gives r, g, b, a on either
    // endianness.
    auto* b = reinterpret_cast<const Uint8*>(&value);
    return Pixel{b[0], b[1], b[2], b[3]};
}

Renderer::ReleasedArt SdlRenderer::ReleaseUnusedArt() {
    ReleasedArt r;
    if (!renderer_) return r;
    // The pixel count comes back through r.pixels and covers image copies; texts are only counted,
    // and painted pictures are kept.
    r.imageSizes = textures_->ReleaseUnusedCopies(r.pixels);
    r.texts = texts_->ReleaseUnused();
    return r;
}
