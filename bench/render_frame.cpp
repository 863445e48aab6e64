// Drawing cost of a real level frame, against SDL alone. The draw list of one off-screen
// 1280x720 frame of level 1 (hero in play) is recorded: its fills, sprites and painted scenery
// pictures, texts left out.
// The same list is then drawn, in the same run, by our renderer and by a bare SDL loop: SDL's
// software renderer over a surface like ours, every image made beforehand at the size it is
// drawn, one SDL fill or 1:1 copy per item (a painted picture copied whole). That is the renderer's
// limit for this list. The result is our time as a ratio of the bare loop's (medians of interleaved
// frames), for the whole list and for its sprites alone.
//
// Instruction counts, which the machine's load does not disturb:
//   valgrind --tool=callgrind --toggle-collect='*DrawOurs*' bench_render_frame \
//       --benchmark_filter=LevelDrawList   (and again with '*DrawBare*')
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelGame.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

namespace {
using bench::LevelGame;

/// One fill, sprite or painted picture of the recorded frame, with its image path kept.
struct Item {
    bool fill = false;
    bool painted = false;
    uint64_t key = 0;
    std::shared_ptr<PaintedImage> image;  // a painted picture's pixels
    Rect rect;
    Color color;
    std::string texture;
    SpriteDraw sprite;
};

/// Stands in for the renderer for one frame and writes down what it is asked to draw.
class Recorder : public Renderer {
  public:
    explicit Recorder(Renderer& real) : real_(real) {}
    RenderKind Kind() const override { return real_.Kind(); }
    PixelSize OutputSize() const override { return real_.OutputSize(); }
    void BeginFrame(Color c) override { clear = c; }
    void FillRect(const Rect& r, Color c) override {
        Item i;
        i.fill = true;
        i.rect = r;
        i.color = c;
        items.push_back(i);
    }
    void DrawSprite(const SpriteDraw& d) override {
        Item i;
        i.sprite = d;
        i.texture = std::string(d.texture);
        items.push_back(std::move(i));
    }
    void DrawPainted(uint64_t key, int x, int y, const Painter& paint) override {
        Item i;
        i.painted = true;
        i.key = key;
        i.rect = {static_cast<float>(x), static_cast<float>(y), 0.0f, 0.0f};
        i.image = std::make_shared<PaintedImage>(paint());
        items.push_back(std::move(i));
    }
    void DrawText(const TextDraw&) override { ++texts; }
    Vec2 MeasureText(std::string_view t, float px, bool bold) override {
        return real_.MeasureText(t, px, bold);
    }
    PixelSize TextureSize(std::string_view path) override { return real_.TextureSize(path); }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    std::optional<Pixel> ReadPixel(int, int) override { return std::nullopt; }

    Color clear;
    std::vector<Item> items;
    int texts = 0;

  private:
    Renderer& real_;
};

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool IsSvg(const std::string& path) {
    return path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
}

/// SDL at its best on the same list: every sprite's image made beforehand at the size it is
/// drawn (as the whole image would be at that scale), so each copy is 1:1.
struct BareSdl {
    struct Sprite {
        SDL_Texture* texture = nullptr;
        SDL_Rect src, dst;
    };
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::map<std::string, SDL_Texture*> textures;
    std::vector<Sprite> sprites;  // one per item (unused for fills)
    SDL_Texture* white = nullptr;
    std::vector<SDL_Texture*> painted;

    explicit BareSdl(const std::vector<Item>& items) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(w, nullptr, 0xFFFFFFFF);
        white = SDL_CreateTextureFromSurface(renderer, w);
        SDL_FreeSurface(w);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
        for (const Item& i : items) {
            Sprite s;
            if (i.painted)
                s = MakePainted(i);
            else if (!i.fill)
                s = Make(i);
            sprites.push_back(s);
        }
    }
    // A painted picture as one texture, copied whole.
    Sprite MakePainted(const Item& i) {
        Sprite s;
        const PaintedImage& p = *i.image;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return s;
        for (int y = 0; y < p.height; ++y)
            std::memcpy(static_cast<Uint8*>(surface->pixels) + y * surface->pitch,
                        p.pixels.data() + static_cast<size_t>(y) * p.width,
                        static_cast<size_t>(p.width) * 4);
        s.texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        painted.push_back(s.texture);
        s.src = {0, 0, p.width, p.height};
        s.dst = {static_cast<int>(i.rect.x), static_cast<int>(i.rect.y), p.width, p.height};
        return s;
    }
    Sprite Make(const Item& i) {
        const SpriteDraw& d = i.sprite;
        Sprite s;
        int dw = std::max(1, static_cast<int>(std::lround(d.dst.w)));
        int dh = std::max(1, static_cast<int>(std::lround(d.dst.h)));
        s.dst = {static_cast<int>(std::lround(d.dst.x)), static_cast<int>(std::lround(d.dst.y)), dw,
                 dh};
        if (i.texture.empty()) {
            s.texture = white;
            s.src = {0, 0, 4, 4};
            return s;
        }
        int fw = static_cast<int>(std::lround(dw / d.uv.w));
        int fh = static_cast<int>(std::lround(dh / d.uv.h));
        std::string key = i.texture + "@" + std::to_string(fw) + "x" + std::to_string(fh);
        SDL_Texture*& t = textures[key];
        if (!t) {
            std::string file = TextureCache::Resolve(i.texture);
            SDL_Surface* raw = nullptr;
            if (IsSvg(file)) {
                SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
                raw = rw ? IMG_LoadSizedSVG_RW(rw, fw, fh) : nullptr;
                if (rw) SDL_RWclose(rw);
            } else {
                SDL_Surface* natural = IMG_Load(file.c_str());
                raw = natural
                          ? SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888)
                          : nullptr;
                if (raw) SDL_SoftStretchLinear(natural, nullptr, raw, nullptr);
                if (natural) SDL_FreeSurface(natural);
            }
            SDL_Surface* native =
                raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (raw) SDL_FreeSurface(raw);
            t = native ? SDL_CreateTextureFromSurface(renderer, native) : white;
            if (native) SDL_FreeSurface(native);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        }
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        s.texture = t;
        s.src = {std::clamp(static_cast<int>(std::lround(d.uv.x * tw)), 0, std::max(0, tw - dw)),
                 std::clamp(static_cast<int>(std::lround(d.uv.y * th)), 0, std::max(0, th - dh)),
                 std::min(dw, tw), std::min(dh, th)};
        return s;
    }
    ~BareSdl() {
        for (auto& [path, t] : textures)
            if (t != white) SDL_DestroyTexture(t);
        for (SDL_Texture* t : painted) SDL_DestroyTexture(t);
        SDL_DestroyTexture(white);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

__attribute__((noinline)) void DrawOurs(Renderer& r, const Recorder& list) {
    r.BeginFrame(list.clear);
    for (const Item& i : list.items) {
        if (i.fill) {
            r.FillRect(i.rect, i.color);
        } else if (i.painted) {
            const PaintedImage* image = i.image.get();
            r.DrawPainted(i.key, static_cast<int>(i.rect.x), static_cast<int>(i.rect.y),
                          [image] { return *image; });
        } else {
            SpriteDraw d = i.sprite;
            d.texture = i.texture;
            r.DrawSprite(d);
        }
    }
    r.EndFrame();
}

__attribute__((noinline)) void DrawBare(BareSdl& b, const Recorder& list) {
    SDL_Renderer* r = b.renderer;
    SDL_SetRenderDrawColor(r, Byte(list.clear.r), Byte(list.clear.g), Byte(list.clear.b), 255);
    SDL_RenderClear(r);
    for (size_t k = 0; k < list.items.size(); ++k) {
        const Item& i = list.items[k];
        if (i.fill) {
            Uint8 a = Byte(i.color.a);
            SDL_SetRenderDrawColor(r, Byte(i.color.r), Byte(i.color.g), Byte(i.color.b), a);
            SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_FRect f{i.rect.x, i.rect.y, i.rect.w, i.rect.h};
            SDL_RenderFillRectF(r, &f);
            continue;
        }
        if (i.painted) {
            const BareSdl::Sprite& s = b.sprites[k];
            if (s.texture) SDL_RenderCopy(r, s.texture, &s.src, &s.dst);
            continue;
        }
        const SpriteDraw& d = i.sprite;
        if (d.color.a <= 0.0f) continue;  // nothing to see
        bool plain = d.angle == 0.0f && !d.flipX && !d.flipY;
        if (i.texture.empty() && plain) {  // a solid rectangle is a fill
            Uint8 a = Byte(d.color.a);
            SDL_SetRenderDrawColor(r, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b), a);
            SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_FRect f{d.dst.x, d.dst.y, d.dst.w, d.dst.h};
            SDL_RenderFillRectF(r, &f);
            continue;
        }
        const BareSdl::Sprite& s = b.sprites[k];
        SDL_SetTextureColorMod(s.texture, Byte(d.color.r), Byte(d.color.g), Byte(d.color.b));
        SDL_SetTextureAlphaMod(s.texture, Byte(d.color.a));
        if (plain) {
            SDL_RenderCopy(r, s.texture, &s.src, &s.dst);
        } else {
            SDL_Point c{static_cast<int>(d.center.x), static_cast<int>(d.center.y)};
            int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
            SDL_RenderCopyEx(r, s.texture, &s.src, &s.dst, d.angle, &c,
                             static_cast<SDL_RendererFlip>(flip));
        }
    }
    SDL_RenderPresent(r);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_LevelDrawList(benchmark::State& state) {
    LevelGame game(true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.ok || !game.Start()) return state.SkipWithError("the level did not open");
    game.RunUntil([] { return false; }, 30);  // the camera placed and every texture loaded
    RenderSystem* render = RenderSystem::Current();
    if (!render) return state.SkipWithError("no render system");
    Renderer& real = render->GetRenderer();

    Recorder list(real);
    {
        RenderSystem recording(game.app->GetEngine(), list);
        recording.DrawFrame();
    }
    // The sprites alone, over the same clear: what the copies cost without the fills.
    Recorder spritesOnly(real);
    spritesOnly.clear = list.clear;
    for (const Item& i : list.items)
        if (!i.fill && !i.painted) spritesOnly.items.push_back(i);
    BareSdl bare(list.items), bareSprites(spritesOnly.items);
    DrawOurs(real, list);  // everything warmed up once
    DrawBare(bare, list);
    DrawOurs(real, spritesOnly);
    DrawBare(bareSprites, spritesOnly);

    std::vector<double> ours, sdl, oursSprites, sdlSprites;
    using Clock = std::chrono::steady_clock;
    auto us = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    for (auto _ : state) {
        auto a = Clock::now();
        DrawOurs(real, list);
        auto b = Clock::now();
        DrawBare(bare, list);
        auto c = Clock::now();
        DrawOurs(real, spritesOnly);
        auto d = Clock::now();
        DrawBare(bareSprites, spritesOnly);
        auto e = Clock::now();
        ours.push_back(us(a, b));
        sdl.push_back(us(b, c));
        oursSprites.push_back(us(c, d));
        sdlSprites.push_back(us(d, e));
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["sprites"] = static_cast<double>(spritesOnly.items.size());
    state.counters["painted"] = static_cast<double>(std::count_if(
        list.items.begin(), list.items.end(), [](const Item& i) { return i.painted; }));
    state.counters["ours_us"] = Median(ours);
    state.counters["bare_sdl_us"] = Median(sdl);
    state.counters["ratio"] = Median(ours) / std::max(Median(sdl), 1e-9);
    state.counters["sprites_ours_us"] = Median(oursSprites);
    state.counters["sprites_bare_us"] = Median(sdlSprites);
    state.counters["sprites_ratio"] = Median(oursSprites) / std::max(Median(sdlSprites), 1e-9);
}
BENCHMARK(BM_LevelDrawList)->Args({0, 1})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
