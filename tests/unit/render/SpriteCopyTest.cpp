#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/ImageDifference.h"
#include "platform/render/OffScreenRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "support/OffScreenWorld.h"
#include "support/TempDir.h"

// Sprites are copied 1:1 from pictures made at the size they are drawn, the pictures are made
// before play, and the software renderer's cut of hidden parts changes no pixel.
namespace {

constexpr const char* kArt = "levels/ui/hero_marker.svg";

class SpriteCopyTest : public ::testing::Test {
  protected:
    void SetUp() override { TextureCache::SetInPlay(false); }
    void TearDown() override { TextureCache::SetInPlay(false); }
    TextureCache& Cache() { return dynamic_cast<SdlRenderer&>(*world.renderer).Textures(); }
    OffScreenWorld world{320, 200};
};

TEST_F(SpriteCopyTest, EachDrawnSizeIsMadeOnceAndKept) {
    TextureCache& cache = Cache();
    struct Case {
        int w, h;
        bool flipX;
    };
    const Case sizes[] = {{51, 51, false}, {132, 100, false}, {51, 51, true}, {7, 9, false}};
    for (const Case& c : sizes) {
        const int before = cache.Rasterised();
        const TextureCache::Entry& e = cache.Sized(kArt, c.w, c.h, c.flipX, false);
        EXPECT_EQ(e.width, c.w);
        EXPECT_EQ(e.height, c.h);
        EXPECT_EQ(e.flipX, c.flipX);
        EXPECT_EQ(cache.Rasterised(), before + 1);
    }
    const int made = cache.Rasterised();
    for (const Case& c : sizes) cache.Sized(kArt, c.w, c.h, c.flipX, false);
    EXPECT_EQ(cache.Rasterised(), made);  // asked again: kept

    // Kept in the renderer's own first format, so a copy converts nothing.
    SDL_RendererInfo info;
    ASSERT_EQ(SDL_GetRendererInfo(dynamic_cast<SdlRenderer&>(*world.renderer).Native(), &info), 0);
    Uint32 format = 0;
    SDL_QueryTexture(cache.Sized(kArt, 51, 51, false, false).texture, &format, nullptr, nullptr,
                     nullptr);
    EXPECT_EQ(format, info.texture_formats[0]);
}

TEST_F(SpriteCopyTest, ASizeThatAnimatesIsDrawnFromTheNearestKeptOne) {
    TextureCache& cache = Cache();
    for (int i = 0; i < TextureCache::kSizesPerImage; ++i)
        cache.Sized(kArt, 40 + 10 * i, 40, false, false);
    const int made = cache.Rasterised();
    // A pulse through many sizes makes no more pictures: the nearest is scaled instead.
    for (int w = 41; w < 60; ++w) {
        const TextureCache::Entry& e = cache.Sized(kArt, w, 40, false, false);
        EXPECT_TRUE(e.width == 40 || e.width == 50 || e.width == 60) << w;
    }
    EXPECT_EQ(cache.Rasterised(), made);
}

TEST_F(SpriteCopyTest, PlayedFramesNeverRasteriseAndTheSizeIsMadeWhenPlayStops) {
    TextureCache& cache = Cache();
    TextureCache::ResetRasterisedInPlay();
    cache.PreloadNatural(kArt);
    int w = 0, h = 0;
    cache.NaturalSize(kArt, w, h);
    ASSERT_GT(w, 0);

    TextureCache::SetInPlay(true);
    cache.BeginFrame();
    const TextureCache::Entry& drawn = cache.Sized(kArt, 77, 77, false, false);
    EXPECT_EQ(drawn.width, w);  // the natural picture, scaled this time
    cache.BeginFrame();
    EXPECT_EQ(cache.Sized(kArt, 77, 77, false, false).width, w);  // still in play
    EXPECT_EQ(TextureCache::RasterisedInPlay(), 0);

    TextureCache::SetInPlay(false);
    cache.BeginFrame();  // e.g. the pause panel's first frame
    const int made = cache.Rasterised();
    EXPECT_EQ(cache.Sized(kArt, 77, 77, false, false).width, 77);
    EXPECT_EQ(cache.Rasterised(), made);  // made by that frame, not now
    EXPECT_EQ(TextureCache::RasterisedInPlay(), 0);
}

TEST_F(SpriteCopyTest, LowMemoryFreesThePicturesTheLastFrameDidNotDrawAndKeepsTheRest) {
    TextureCache& cache = Cache();
    Renderer& r = *world.renderer;
    auto frame = [&](std::initializer_list<int> sizes, const char* text) {
        r.BeginFrame(Color::Black());
        for (int s : sizes)
            r.DrawSprite({kArt, {0, 0, static_cast<float>(s), static_cast<float>(s)}});
        r.DrawText({text, 20.0f, false, Color::White(), {0, 0, 100, 30}});
        r.EndFrame();
    };
    frame({40, 64}, "gone");
    frame({64}, "kept");
    ASSERT_EQ(cache.SizedCopies(), 2);

    const Renderer::ReleasedArt freed = r.ReleaseUnusedArt();
    EXPECT_EQ(freed.imageSizes, 1);
    EXPECT_EQ(freed.pixels, 40 * 40);
    EXPECT_EQ(freed.texts, 1);
    EXPECT_EQ(cache.SizedCopies(), 1);
    // What was on screen draws on without being made again; what went is made on use.
    const int made = cache.Rasterised();
    frame({64}, "kept");
    EXPECT_EQ(cache.Rasterised(), made);
    frame({40, 64}, "kept");
    EXPECT_EQ(cache.Rasterised(), made + 1);
    EXPECT_EQ(r.ReleaseUnusedArt().imageSizes, 0);
}

TEST_F(SpriteCopyTest, AnSvgsSizeIsReadWithoutRasterisingIt) {
    TextureCache& cache = Cache();
    int w = 0, h = 0;
    cache.NaturalSize(kArt, w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(cache.Rasterised(), 0);
    // The loader agrees with the header.
    const TextureCache::Entry& e = cache.Get(kArt);
    EXPECT_EQ(e.width, w);
    EXPECT_EQ(e.height, h);
}

// A small scene with every kind of draw: opaque layers over each other, a sprite under a
// panel, mirrored, turned and tinted art, and a veil.
void BuildScene() {
    struct Part {
        const char* sprite;
        Vec2 at, size;
        Color color;
        float turn;
        bool mirrored;
        int order;
    };
    const Part parts[] = {
        {"", {0, 0}, {20, 6}, {0.3f, 0.6f, 0.9f, 1}, 0, false, 0},             // sky
        {"", {-2, -2}, {9, 4}, {0.4f, 0.7f, 0.4f, 1}, 0, false, 1},            // far hills
        {"", {1, -3}, {12, 4}, {0.3f, 0.5f, 0.3f, 1}, 0, false, 2},            // nearer hills
        {kArt, {-3, -1}, {2.2f, 2.2f}, Color::White(), 0, false, 3},           // under a panel
        {kArt, {3, 1}, {1.7f, 1.7f}, Color::White(), 0, true, 3},              // mirrored
        {kArt, {0.5f, 2}, {1.3f, 1.3f}, {1, 0.8f, 0.8f, 0.7f}, 30, false, 4},  // turned, tinted
        {"", {-3, -1}, {3, 3}, {0.1f, 0.1f, 0.1f, 1}, 0, false, 5},            // the panel
        {"", {0, 0}, {16, 2}, {1, 1, 1, 0.4f}, 0, false, 6},                   // a veil
    };
    for (const Part& p : parts) {
        Object* o = Object::Create("Part");
        o->transform.localPosition = p.at;
        o->transform.localRotation = p.turn;
        if (p.mirrored) o->transform.localScale = {-1, 1};
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = p.sprite;
        s->size = p.size;
        s->color = p.color;
        s->sortingOrder = p.order;
    }
}

constexpr Color kBackdrop{0.1f, 0.2f, 0.3f, 1.0f};

// The direct path is the one a GPU renderer takes: the same draws, unqueued and uncut.
TEST_F(SpriteCopyTest, CuttingHiddenPartsChangesNoPixel) {
    world.AddCamera({}, 5.0f, kBackdrop);
    BuildScene();
    auto& sdl = dynamic_cast<SdlRenderer&>(*world.renderer);
    ASSERT_TRUE(sdl.CutsOverdraw());
    auto frame = [&] {
        world.Frame();
        std::vector<Pixel> px;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) px.push_back(world.At(x, y));
        return px;
    };
    const std::vector<Pixel> cut = frame();
    EXPECT_LT(sdl.Queue().OpaquePixelsDrawn(), sdl.Queue().OpaquePixelsAsked());
    EXPECT_EQ(sdl.Queue().CopiesHidden(), 1);
    sdl.SetCutOverdraw(false);
    const std::vector<Pixel> direct = frame();
    ASSERT_EQ(cut.size(), direct.size());
    int differ = 0;
    for (size_t i = 0; i < cut.size(); ++i) differ += cut[i] == direct[i] ? 0 : 1;
    EXPECT_EQ(differ, 0);
    EXPECT_NE(cut[100 * 320 + 160], (Pixel{25, 51, 76, 255}));  // not just the clear
}

// The window takes the GPU where SDL has one, software otherwise (as under the dummy driver
// here); either way it draws the picture the off-screen back end draws.
TEST(WindowPicture, TheWindowDrawsWhatTheOffScreenBackEndDraws) {
    TempDir dir;
    auto draw = [&](RenderKind kind, const std::string& file) {
        OffScreenWorld world(320, 200, kind);
        world.AddCamera({}, 5.0f, kBackdrop);
        BuildScene();
        world.Frame();
        EXPECT_TRUE(world.renderer->SaveScreenshot(file));
        world.Frame();  // the window writes it at the end of the next frame
    };
    draw(RenderKind::OffScreen, dir.File("offscreen.png"));
    draw(RenderKind::Window, dir.File("window.png"));
    auto d = ImageDifference::Compare(dir.File("offscreen.png"), dir.File("window.png"), 8);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->width, 320);
    // GPU blending may round a step apart; a software window matches exactly.
    EXPECT_LT(d->DifferingShare(), 0.01) << d->differing << " pixels differ";
}

}  // namespace
