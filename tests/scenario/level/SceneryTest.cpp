#include <gtest/gtest.h>

#include <cmath>

#include "content/level/SilhouetteRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextureCache.h"
#include "support/OffScreenWorld.h"

// The scenery's outlines are traced once per zoom, before play, into pictures every repeat
// shares, and drawn where the outline rises.
namespace {

constexpr Color kSky{0.2f, 0.4f, 0.6f, 1.0f};
constexpr Color kBody{0.3f, 0.6f, 0.3f, 1.0f};
constexpr Color kSnow{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCloud{0.9f, 0.8f, 0.7f, 1.0f};
constexpr Pixel kSkyPixel{51, 102, 153, 255};
constexpr Pixel kBodyPixel{77, 153, 77, 255};
constexpr Pixel kSnowPixel{255, 255, 255, 255};
constexpr Pixel kCloudPixel{230, 204, 179, 255};

// A ridge from x -4 to 4, 3 units high at its middle and 1 at its ends, snow above 2, on a base
// line at y -3; a cloud above. Repeated every 8 units.
SilhouetteRenderer* Ridge() {
    Object* o = Object::Create("Ridge");
    auto* s = o->AddComponent<SilhouetteRenderer>();
    s->repeat = 8.0f;
    s->AddProfile(
        -4.0f, 4.0f, [](float x) { return 3.0f - 0.5f * std::fabs(x); }, -3.0f, 0.05f, kBody,
        [](float) { return 2.0f; }, kSnow);
    s->AddEllipses({{{-4.0f, 3.0f}, {1.5f, 0.5f}}}, kCloud);
    return s;
}

float RidgeHeight(float worldX) {
    const float local = std::remainder(worldX, 8.0f);  // the nearest repeat's own x
    return 3.0f - 0.5f * std::fabs(local);
}

TEST(Scenery, AnOutlineIsTracedOncePerZoomBeforePlayAndDrawnWhereItRises) {
    OffScreenWorld world(320, 200);
    Camera* camera = world.AddCamera({}, 5.0f, Color::Black());  // 20 pixels a unit
    Object* sky = Object::Create("Sky");
    auto* air = sky->AddComponent<SilhouetteRenderer>();
    air->spans.push_back({{-20.0f, -20.0f, 40.0f, 40.0f}, kSky});
    air->sortingOrder = -1;
    Ridge();
    auto& sdl = dynamic_cast<SdlRenderer&>(*world.renderer);
    TextureCache::SetInPlay(false);
    TextureCache::ResetRasterisedInPlay();
    world.render->PreloadArt();  // the start panel
    const int perZoom = sdl.Painted().Painted();
    EXPECT_EQ(perZoom, 2);  // the ridge and the cloud, shared by the three repeats

    TextureCache::SetInPlay(true);
    for (float half : {5.0f, 4.0f}) {
        SCOPED_TRACE(half);
        camera->orthographicSize = half;
        world.Frame();
        world.Frame();
        const float ppu = 100.0f / half;
        const int base = 100 + static_cast<int>(std::lround(3.0f * ppu));
        // Columns on the tile in the middle and on the repeats either side of it.
        for (int x : {160, 185, 40, 300, 5}) {
            SCOPED_TRACE(x);
            const float h = RidgeHeight((static_cast<float>(x) + 0.5f - 160.0f) / ppu);
            const int top = base - static_cast<int>(std::lround(h * ppu));
            EXPECT_EQ(world.At(x, top - 2), kSkyPixel);
            EXPECT_EQ(world.At(x, top + 1), h * ppu > 2.0f * ppu + 2.0f ? kSnowPixel : kBodyPixel);
            EXPECT_EQ(world.At(x, base - 2), kBodyPixel);
            EXPECT_EQ(world.At(x, base + 2), kSkyPixel);  // under the base line
        }
        const Vec2 cloud = camera->WorldToScreen({-4.0f, 3.0f});
        EXPECT_EQ(world.At(static_cast<int>(cloud.x), static_cast<int>(cloud.y)), kCloudPixel);
    }
    // The second zoom was traced in play: a stall, counted as such.
    EXPECT_EQ(sdl.Painted().Painted(), 2 * perZoom);
    EXPECT_EQ(TextureCache::RasterisedInPlay(), perZoom);
    TextureCache::SetInPlay(false);
}

}  // namespace
