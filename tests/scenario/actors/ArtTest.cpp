/*
 * Renders six actor templates side by side into an off-screen picture, with gravity off, and
 * checks by counting pixels that they show up against the sky. A table gives a template, its place
 * and a world box; the test spawns the whole table, draws, then converts each box to screen pixels
 * and counts there.
 */
#include <gtest/gtest.h>

#include "content/actors/ActorPrefabs.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/TextureCache.h"
#include "support/OffScreenWorld.h"

namespace {
// The level's night sky.
constexpr Color kSky{0.04f, 0.05f, 0.12f, 1.0f};

struct Placed {
    const char* name;
    Prefab prefab;
    Vec2 at;
    /// World box that must be mostly drawn over.
    Vec2 boxMin, boxMax;
};
}  // namespace

TEST(ActorArtTest, EveryTemplateDrawsItsOwnArtClearlyOverTheNightSky) {
    Log::Capture log;
    OffScreenWorld world(640, 360);
    PhysicsWorld::Instance().ResetSettings();
    PhysicsWorld::Instance().SetGravity({0.0f, 0.0f});  // a still picture
    TextureCache::SetDataRoot(ORBIT_SOURCE_DATA_DIR);
    Camera* cam = world.AddCamera({0.0f, 0.0f}, 4.0f, kSky);

    const Placed placed[] = {
        {"hero", PlayerPrefab(), {-5.0f, 0.0f}, {-5.2f, -0.6f}, {-4.85f, 0.3f}},
        {"coin", CoinPrefab(), {-2.6f, 0.0f}, {-2.9f, -0.3f}, {-2.3f, 0.3f}},
        {"heal box", HealBoxPrefab(), {-1.0f, 0.0f}, {-1.4f, -0.35f}, {-0.6f, 0.35f}},
        {"portal", PortalPrefab(), {1.2f, 0.0f}, {0.7f, -1.2f}, {1.7f, 1.2f}},
        {"platform", MovingPlatformPrefab(), {4.5f, 1.5f}, {3.5f, 1.25f}, {5.5f, 1.6f}},
        {"spikes", SpikesPrefab(3.0f), {4.5f, -2.0f}, {3.3f, -1.9f}, {5.7f, -1.7f}},
    };
    for (const Placed& p : placed) Object::Instantiate(p.prefab, nullptr, p.at);
    world.Frame();
    world.Frame();

    EXPECT_FALSE(log.Contains("placeholder")) << "an art file is missing or unreadable";
    // The sky colour is read back from the picture near a corner, so the comparison uses the
    // colour as drawn. No template may reach that corner.
    Pixel sky = world.At(2, 2);
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        Vec2 a = cam->WorldToScreen(p.boxMin), b = cam->WorldToScreen(p.boxMax);
        int x0 = static_cast<int>(a.x), x1 = static_cast<int>(b.x);
        // World y points up and screen rows count down, so the box's upper corner gives the first
        // row and its lower corner the last.
        int y0 = static_cast<int>(b.y), y1 = static_cast<int>(a.y);
        int area = (x1 - x0) * (y1 - y0);
        ASSERT_GT(area, 0);
        // A box of 27 by 27 pixels has area 729, and 729 * 6 / 10 is 437, so at least 438 must
        // differ from the sky.
        EXPECT_GT(world.CountOther(x0, y0, x1, y1, sky), area * 6 / 10);
        EXPECT_EQ(world.CountOther(x0, y0, x1, y1, kMagenta), area);  // no placeholder pixels
    }
}
