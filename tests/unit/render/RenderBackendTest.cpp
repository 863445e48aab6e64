/*
 * Builds a small world on each kind of back end and checks what it reports and draws. The camera,
 * and a sprite where one is needed, must be in place before Frame() runs, because the draw counts
 * and pixels read afterwards come from that frame. Kind names are checked on their own, without a
 * world.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "support/OffScreenWorld.h"

namespace {

TEST(RenderBackend, HeadlessDrawsNothingButKeepsTheLayoutSize) {
    Log::Capture log;
    OffScreenWorld world(1024, 576, RenderKind::Headless);
    EXPECT_EQ(world.renderer->Kind(), RenderKind::Headless);
    EXPECT_FALSE(world.renderer->DrawsPixels());
    world.AddCamera({}, 5.0f);
    Object::Create("S")->AddComponent<SpriteRenderer>();
    world.Frame();
    // The same camera and sprite give a count of 1 on the window back end.
    EXPECT_EQ(world.render->LastWorldDrawCount(), 0);
    EXPECT_EQ(Screen::Width(), 1024);
    EXPECT_EQ(Screen::Height(), 576);
    EXPECT_FALSE(world.renderer->SaveScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.Contains("headless back end draws nothing"));
}

TEST(RenderBackend, OffScreenReportsItsSizeAndDrawsEachFrame) {
    OffScreenWorld world(320, 240);
    EXPECT_EQ(world.renderer->Kind(), RenderKind::OffScreen);
    EXPECT_EQ(world.renderer->OutputSize(), (PixelSize{320, 240}));
    EXPECT_EQ(Screen::Width(), 320);
    world.AddCamera({}, 5.0f, {0, 1, 0, 1});
    world.Frame();
    EXPECT_EQ(world.At(0, 0), kGreen);
    EXPECT_EQ(world.At(319, 239), kGreen);
    // Columns run from 0 to 319, so x = 320 is one past the edge and yields no value, not a
    // clamped pixel.
    EXPECT_FALSE(world.renderer->ReadPixel(320, 0).has_value());
}

TEST(RenderBackend, WindowOpensUnderTheDummyDriverWithItsLogicalSize) {
    OffScreenWorld world(640, 360, RenderKind::Window);
    ASSERT_EQ(world.renderer->Kind(), RenderKind::Window);
    EXPECT_EQ(world.renderer->OutputSize(), (PixelSize{640, 360}));
    world.AddCamera({}, 5.0f);
    Object::Create("S")->AddComponent<SpriteRenderer>();
    world.Frame();
    EXPECT_EQ(world.render->LastWorldDrawCount(), 1);
}

TEST(RenderBackend, ParsesKindNamesAndRefusesOthers) {
    EXPECT_EQ(RenderBackend::ParseKind("window"), RenderKind::Window);
    EXPECT_EQ(RenderBackend::ParseKind("headless"), RenderKind::Headless);
    EXPECT_EQ(RenderBackend::ParseKind("offscreen"), RenderKind::OffScreen);
    // Matching is case-sensitive, and an empty name is refused, not read as a default.
    EXPECT_EQ(RenderBackend::ParseKind("Window"), std::nullopt);
    EXPECT_EQ(RenderBackend::ParseKind(""), std::nullopt);
    for (RenderKind k : {RenderKind::Window, RenderKind::Headless, RenderKind::OffScreen})
        EXPECT_EQ(RenderBackend::ParseKind(RenderBackend::KindName(k)), k);
}

TEST(RenderBackend, TooSmallSizeFallsBackToDefault) {
    // Created before the world, so a message logged while that is being built is caught too.
    Log::Capture log;
    OffScreenWorld world(0, 5);
    // Width and height are replaced together: 0 x 5 becomes 1280 x 720, keeping neither side.
    EXPECT_EQ(world.renderer->OutputSize(), (PixelSize{1280, 720}));
    EXPECT_TRUE(log.Contains("too small"));
}

}  // namespace
