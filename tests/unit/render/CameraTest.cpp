/*
 * Checks how a camera maps between world units and screen pixels, and which camera counts as the
 * main one. One headless world and one camera serve the whole table of views, so each row sets
 * screen size, view size and position before mapping a point out and back. The second test
 * switches cameras off in turn to expose the order of choice.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "support/OffScreenWorld.h"

namespace {

struct ViewCase {
    int width, height;
    float orthographicSize;
    Vec2 camera;
    Vec2 world;
    Vec2 screen;
    float viewWidth;
};

TEST(Camera, MapsWorldToScreenAndBackForAnyAspect) {
    const ViewCase cases[] = {
        {1280, 720, 5.0f, {0, 0}, {0, 0}, {640, 360}, 17.7777f},
        {1280, 720, 5.0f, {0, 0}, {1, 1}, {640 + 72, 360 - 72}, 17.7777f},
        {800, 600, 5.0f, {10, 2}, {6, 7}, {400 - 240, 0}, 13.3333f},   // view top edge
        {1000, 1000, 2.5f, {-3, 0}, {-5.5f, -2.5f}, {0, 1000}, 5.0f},  // bottom-left corner
    };
    OffScreenWorld world(64, 64, RenderKind::Headless);
    Camera* cam = world.AddCamera({}, 5.0f);
    for (const auto& c : cases) {
        Screen::SetSize(c.width, c.height);
        cam->orthographicSize = c.orthographicSize;
        cam->GetTransform().localPosition = c.camera;
        // Pixels per unit are height / (2 * orthographicSize), and y flips: row three has 600 / 10
        // = 60, so x = 400 + (6 - 10) * 60 = 160 and y = 300 - (7 - 2) * 60 = 0.
        Vec2 s = cam->WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.width << "x" << c.height;
        Vec2 back = cam->ScreenToWorld(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        EXPECT_NEAR(cam->ViewWidth(), c.viewWidth, 1e-3f);
        EXPECT_FLOAT_EQ(cam->ViewHeight(), 2 * c.orthographicSize);
        EXPECT_EQ(cam->PixelWidth(), c.width);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraOfTheActiveScene) {
    OffScreenWorld world(64, 64, RenderKind::Headless);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* kept = world.AddCamera({}, 5.0f);
    // Takes it out of the active scene, so it ranks last although it was made first.
    Object::DontDestroyOnLoad(&kept->GetObject());
    EXPECT_EQ(Camera::Main(), kept);  // only the persistent one exists
    Camera* first = world.AddCamera({}, 5.0f);
    Camera* second = world.AddCamera({}, 5.0f);
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), kept);
}

}  // namespace
