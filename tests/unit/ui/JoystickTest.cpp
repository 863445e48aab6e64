/*
 * Drives on-screen sticks with simulated touches in a headless world and checks the axis values,
 * the knob and the ring's visibility. Each test creates the world first and then a rig, which
 * builds the canvas, touch area, ring and knob and wires them to the stick type under test.
 * Touches are given in screen pixels with y pointing down, while the vertical axis is positive
 * upwards. The canvas scale is 1, so pixels and canvas units have the same length.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/FloatingJoystick.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

// A left-half touch area with a 200-unit ring and a knob, on a 1280x720 canvas at scale 1.
template <class Stick>
struct StickRig {
    Stick* stick = nullptr;
    RectTransform* ring = nullptr;
    RectTransform* knob = nullptr;

    StickRig() {
        Canvas* canvas = MakeCanvas("Canvas");
        RectTransform* area = MakeBox("Joystick", &canvas->GetObject(), {}, {});
        // The anchors span the left half at full height. With sizeDelta zeroed the area matches
        // them exactly: 640 x 720, centred on (320, 360).
        area->anchorMin = {0, 0};
        area->anchorMax = {0.5f, 1};
        area->sizeDelta = {};
        area->GetObject().AddComponent<Image>()->color = Color::Clear();  // invisible, still hit
        ring = MakeBox("Background", &area->GetObject(), {-320, -160},
                       {200, 200});  // screen centre (0+320-320...)
        knob = MakeBox("Handle", &ring->GetObject(), {}, {80, 80});
        stick = area->GetObject().template AddComponent<Stick>();
        stick->background = ring;
        stick->handle = knob;
    }
};

TEST(Joystick, DeflectionFollowsTheFingerWithinTheRing) {
    OffScreenWorld world(1280, 720, RenderKind::Headless);
    StickRig<Joystick> rig;
    world.Frame();
    // Ring centre: area centre (320, 360) moved by (-320, -160) -> canvas (0, 200) -> screen (0,
    // 520).
    Rect r = rig.ring->ScreenRect();
    ASSERT_FLOAT_EQ(r.Center().x, 0.0f);
    rig.ring->anchoredPosition = {0, 0};  // put it inside the area: screen centre (320, 360)
    struct Case {
        Vec2 finger;
        float h, v;
    };
    // Deflection is the finger's offset from the ring centre over the ring's radius of 100. So x
    // 370 gives 50 / 100 = 0.5, y 260 is 100 pixels up and gives +1, and x 100 is 220 to the left,
    // which is held at -1.
    const Case cases[] = {
        {{370, 360}, 0.5f, 0}, {{320, 260}, 0, 1}, {{100, 360}, -1, 0}, {{320, 360}, 0, 0}};
    UiSystem::PressAt({320, 360}, 3);
    for (const auto& c : cases) {
        UiSystem::MoveTo(c.finger, 3);
        EXPECT_NEAR(rig.stick->Horizontal(), c.h, 1e-5f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(rig.stick->Vertical(), c.v, 1e-5f);
    }
    UiSystem::MoveTo({370, 360}, 3);
    EXPECT_NEAR(rig.knob->anchoredPosition.x, 50.0f, 1e-4f);
    // The finger's deflection of 0.5 is now below the dead zone, so it reads as exactly 0. The
    // move is repeated to have the stick handle the finger under the new setting.
    rig.stick->deadZone = 0.6f;
    UiSystem::MoveTo({370, 360}, 3);
    EXPECT_EQ(rig.stick->Horizontal(), 0.0f);
    UiSystem::ReleaseAt({370, 360}, 3);
    EXPECT_FALSE(rig.stick->IsHeld());
    EXPECT_EQ(rig.knob->anchoredPosition, (Vec2{0, 0}));
}

TEST(Joystick, KeysControllerAndScriptDriveItWhenNoFingerDoes) {
    OffScreenWorld world(1280, 720, RenderKind::Headless);
    StickRig<Joystick> rig;
    EXPECT_EQ(rig.stick->Horizontal(), 0.0f);
    Input::SetScriptAxis(-0.4f);
    EXPECT_FLOAT_EQ(rig.stick->Horizontal(), -0.4f);
    rig.ring->anchoredPosition = {0, 0};
    UiSystem::PressAt({420, 360}, 1);  // a finger wins over the other sources
    EXPECT_FLOAT_EQ(rig.stick->Horizontal(), 1.0f);
    UiSystem::ReleaseAt({420, 360}, 1);
    // The script axis was never reset, so its value shows through again once the finger lifts.
    EXPECT_FLOAT_EQ(rig.stick->Horizontal(), -0.4f);
    // The script still supplies -0.4, but a vertical-only stick reports no horizontal value.
    rig.stick->axisOptions = Joystick::AxisOptions::Vertical;
    EXPECT_EQ(rig.stick->Horizontal(), 0.0f);
}

TEST(FloatingJoystick, RingHidesUntilTouchedThenJumpsToTheFinger) {
    OffScreenWorld world(1280, 720, RenderKind::Headless);
    StickRig<FloatingJoystick> rig;
    EXPECT_TRUE(rig.ring->GetObject().ActiveSelf());
    world.Frame();  // Start runs
    EXPECT_FALSE(rig.ring->GetObject().ActiveSelf());
    UiSystem::PressAt({200, 500}, 9);
    EXPECT_TRUE(rig.ring->GetObject().ActiveSelf());
    Vec2 c = rig.ring->ScreenRect().Center();
    EXPECT_NEAR(c.x, 200.0f, 1e-3f);
    EXPECT_NEAR(c.y, 500.0f, 1e-3f);
    // The ring is now centred on the finger, so the touch itself gives no deflection; 60 pixels to
    // the right then gives 60 / 100 = 0.6.
    EXPECT_EQ(rig.stick->Horizontal(), 0.0f);
    UiSystem::MoveTo({260, 500}, 9);
    EXPECT_NEAR(rig.stick->Horizontal(), 0.6f, 1e-5f);
    UiSystem::ReleaseAt({260, 500}, 9);
    EXPECT_FALSE(rig.ring->GetObject().ActiveSelf());
    EXPECT_EQ(rig.stick->Horizontal(), 0.0f);
    // Outside its area (the right half) a touch does not reach it.
    UiSystem::PressAt({1000, 500}, 9);
    EXPECT_FALSE(rig.ring->GetObject().ActiveSelf());
}

}  // namespace
