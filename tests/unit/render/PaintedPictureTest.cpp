#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/render/ImageDifference.h"
#include "platform/render/OffScreenRenderer.h"
#include "platform/render/PaintedCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "support/OffScreenWorld.h"
#include "support/TempDir.h"

// Pictures the game paints itself are kept by key, drawn pixel for pixel by their parts, hide
// what their opaque parts cover, and are painted before play.
namespace {

constexpr uint32_t kClear = 0x00000000, kGreenArgb = 0xFF00FF00, kBlueArgb = 0xFF0000FF;
constexpr uint32_t kHalfWhite = 0x80FFFFFF;

// 40 x 30: a green slope over clear pixels, a band of half-clear white, opaque blue below.
PaintedImage Slope() {
    PaintedImage image;
    image.width = 40;
    image.height = 30;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.pixels.push_back(y < 10   ? (x < 4 * y ? kGreenArgb : kClear)
                                   : y < 15 ? kHalfWhite
                                            : kBlueArgb);
    return image;
}

/// Draws one painted picture with its top-left corner at a world point.
class PaintedPart : public Renderable {
  public:
    uint64_t key = 1;
    Vec2 at;
    int paints = 0;
    void Draw(const RenderContext& ctx) override {
        const Vec2 s = ctx.camera.WorldToScreen(at);
        ctx.renderer.DrawPainted(key, static_cast<int>(std::lround(s.x)),
                                 static_cast<int>(std::lround(s.y)), [this] { return Paint(); });
    }
    void Preload(const RenderContext& ctx) override {
        ctx.renderer.PreloadPainted(key, [this] { return Paint(); });
    }

  private:
    PaintedImage Paint() {
        ++paints;
        return Slope();
    }
};

PaintedPart* AddPainted(Vec2 at, int order) {
    Object* o = Object::Create("Painted");
    auto* p = o->AddComponent<PaintedPart>();
    p->at = at;
    p->sortingOrder = order;
    return p;
}

void AddFill(Vec2 at, Vec2 size, Color color, int order) {
    Object* o = Object::Create("Fill");
    o->transform.localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
}

constexpr Color kBackdrop{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Pixel kBackdropPixel{51, 102, 153, 255};

class PaintedPictureTest : public ::testing::Test {
  protected:
    void SetUp() override { TextureCache::SetInPlay(false); }
    void TearDown() override { TextureCache::SetInPlay(false); }
    OffScreenWorld world{160, 100};
};

TEST(PaintedCache, CutsAPictureIntoStripsByWhatShows) {
    constexpr uint32_t O = kBlueArgb, C = kClear, H = kHalfWhite;
    PaintedImage image;
    image.width = 4;
    image.height = 6;
    image.pixels = {C, C, C, C,  //
                    O, C, C, C,  //
                    O, O, O, O,  //
                    O, O, O, O,  //
                    O, O, O, H,  //
                    C, C, C, C};
    struct Want {
        int x, y, w, h;
        bool opaque;
    };
    const Want want[] = {{0, 1, 2, 1, false},
                         {0, 2, 2, 3, true},  // clear rows left out
                         {2, 2, 2, 2, true},
                         {2, 4, 2, 1, false}};
    const std::vector<PaintedCache::Part> parts = PaintedCache::Cut(image, 2);
    ASSERT_EQ(parts.size(), std::size(want));
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(parts[i].x, want[i].x);
        EXPECT_EQ(parts[i].y, want[i].y);
        EXPECT_EQ(parts[i].w, want[i].w);
        EXPECT_EQ(parts[i].h, want[i].h);
        EXPECT_EQ(parts[i].opaque, want[i].opaque);
    }
}

TEST(PaintedCache, KeepsWithinItsBudgetAndNeverFreesWhatTheLastFrameDrew) {
    PaintedCache cache(nullptr, 1000);
    auto square = [] {
        PaintedImage i;
        i.width = i.height = 20;
        i.pixels.assign(400, kBlueArgb);
        return i;
    };
    cache.BeginFrame();
    cache.Get(1, square);
    cache.Get(2, square);
    cache.BeginFrame();
    cache.Get(3, square);  // 1,200 pixels now
    EXPECT_EQ(cache.Painted(), 3);
    cache.BeginFrame();
    EXPECT_EQ(cache.Count(), 1);  // the oldest went first
    EXPECT_EQ(cache.Pixels(), 400);
    ASSERT_NE(cache.Get(3, square), nullptr);
    EXPECT_EQ(cache.Painted(), 3);  // kept
    cache.Get(1, square);
    EXPECT_EQ(cache.Painted(), 4);  // painted again
}

TEST_F(PaintedPictureTest, IsPaintedOnceAndDrawnPixelForPixel) {
    world.AddCamera({}, 5.0f, kBackdrop);              // 10 pixels a unit
    PaintedPart* part = AddPainted({-2.0f, 2.0f}, 0);  // top-left at pixel (60, 30)
    for (int i = 0; i < 3; ++i) world.Frame();
    EXPECT_EQ(part->paints, 1);
    EXPECT_EQ(world.At(60 + 20, 30 + 8), kGreen);          // under the slope
    EXPECT_EQ(world.At(60 + 39, 30 + 8), kBackdropPixel);  // clear: the backdrop shows
    EXPECT_EQ(world.At(60 + 5, 30 + 20), kBlue);
    EXPECT_EQ(world.At(59, 30 + 20), kBackdropPixel);      // just beside it
    EXPECT_EQ(world.At(60 + 5, 30 + 30), kBackdropPixel);  // just under it
    const Pixel veiled = world.At(60 + 30, 30 + 12);       // half white over the backdrop
    EXPECT_NEAR(veiled.r, (51 + 255) / 2, 2);
    EXPECT_NEAR(veiled.b, (153 + 255) / 2, 2);
}

TEST_F(PaintedPictureTest, IsPaintedBeforePlayAndCountedWhenAPlayedFrameMustPaint) {
    world.AddCamera({}, 5.0f, kBackdrop);
    PaintedPart* part = AddPainted({-2.0f, 2.0f}, 0);
    TextureCache::ResetRasterisedInPlay();
    world.render->PreloadArt();  // the start panel
    EXPECT_EQ(part->paints, 1);
    TextureCache::SetInPlay(true);
    world.Frame();
    world.Frame();
    EXPECT_EQ(part->paints, 1);
    EXPECT_EQ(TextureCache::RasterisedInPlay(), 0);
    part->key = 2;  // e.g. the zoom changed in play: a stall, and counted as one
    world.Frame();
    EXPECT_EQ(part->paints, 2);
    EXPECT_EQ(TextureCache::RasterisedInPlay(), 1);
}

// A sky under the picture, a hill over part of it and a veil over all: cutting what is hidden
// changes no pixel, and what the picture's opaque parts cover is not drawn.
TEST_F(PaintedPictureTest, CuttingHiddenPartsChangesNoPixel) {
    world.AddCamera({}, 5.0f, kBackdrop);
    AddFill({0, 0}, {16, 10}, {0.5f, 0.6f, 0.9f, 1}, 0);  // the sky, over the whole view
    AddPainted({-2.0f, 2.0f}, 1);
    AddPainted({-7.0f, 4.0f}, 1)->key = 2;                     // half out of the view
    AddFill({1.5f, -1.0f}, {3, 2}, {0.3f, 0.6f, 0.3f, 1}, 2);  // over the picture's right
    AddFill({0, -3}, {16, 2}, {1, 1, 1, 0.4f}, 3);             // a veil
    auto& sdl = dynamic_cast<SdlRenderer&>(*world.renderer);
    auto frame = [&] {
        world.Frame();
        std::vector<Pixel> px;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x) px.push_back(world.At(x, y));
        return px;
    };
    const std::vector<Pixel> cut = frame();
    // Sky, hill and the opaque blue write each pixel once: nothing under them is drawn.
    EXPECT_EQ(sdl.Queue().OpaquePixelsDrawn(), 160 * 100);
    sdl.SetCutOverdraw(false);
    const std::vector<Pixel> direct = frame();
    int differ = 0;
    for (size_t i = 0; i < cut.size(); ++i) differ += cut[i] == direct[i] ? 0 : 1;
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(cut[static_cast<size_t>(30 + 20) * 160 + 65], kBlue);
}

// The window copies the picture through a texture; it draws what the off-screen back end does.
TEST(PaintedPictureWindow, TheWindowDrawsWhatTheOffScreenBackEndDraws) {
    TempDir dir;
    auto draw = [&](RenderKind kind, const std::string& file) {
        OffScreenWorld world(160, 100, kind);
        world.AddCamera({}, 5.0f, kBackdrop);
        AddPainted({-2.0f, 2.0f}, 0);
        AddFill({1.5f, -1.0f}, {3, 2}, {0.3f, 0.6f, 0.3f, 1}, 1);
        world.Frame();
        EXPECT_TRUE(world.renderer->SaveScreenshot(file));
        world.Frame();  // the window writes it at the end of the next frame
    };
    draw(RenderKind::OffScreen, dir.File("offscreen.png"));
    draw(RenderKind::Window, dir.File("window.png"));
    auto d = ImageDifference::Compare(dir.File("offscreen.png"), dir.File("window.png"), 8);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->differing, 0);
}

}  // namespace
