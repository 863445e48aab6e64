/*
 * Checks how canvases and rect transforms turn anchors, pivots, offsets and sizes into rectangles,
 * using numbers worked out by hand. Canvas rectangles have y pointing up from the bottom, while
 * screen rectangles have y pointing down from the top, so the same box has different y values in
 * each. The tests change the screen size or the layout fields and read the result at once, without
 * running a frame. The last one places a world-space canvas through a camera instead.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

// Allows a thousandth of a unit for float rounding; what names the failing case in the output.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << what;
}

// The expected scales follow (width / 1280)^(1 - match) * (height / 720)^match. For 2560x720 the
// ratios are 2 and 1, so match 0 gives 2, match 1 gives 1, and 0.5 gives the square root of 2.
TEST(CanvasScale, MatchesWidthHeightOrABlend) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 0.0f, 1.0f},  {1280, 720, 1.0f, 1.0f},
        {640, 360, 0.5f, 0.5f},   {2560, 720, 0.0f, 2.0f},
        {2560, 720, 1.0f, 1.0f},  {2560, 720, 0.5f, 1.41421f},  // geometric mean
        {1280, 1440, 0.0f, 1.0f}, {1280, 1440, 1.0f, 2.0f},
    };
    OffScreenWorld world(64, 64, RenderKind::Headless);
    Canvas* c = MakeCanvas("Canvas");
    for (const auto& k : cases) {
        Screen::SetSize(k.width, k.height);
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ScaleFactor(), k.scale, 1e-4f)
            << k.width << "x" << k.height << " match " << k.match;
        // Size is in canvas units, so multiplying it by the scale must give back the full screen
        // in pixels.
        EXPECT_NEAR(c->Size().x * c->ScaleFactor(), k.width, 1e-2f);
        EXPECT_NEAR(c->Size().y * c->ScaleFactor(), k.height, 1e-2f);
    }
}

struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect at1280x720;  // screen pixels
    Rect at800x800;   // screen pixels, match height: scale 800/720
};

// Take the top-right corner case at 1280x720. Its anchor is canvas point (1280, 720), and the
// offset puts the pivot at (1270, 700). The pivot is the box's own top-right corner, so the box
// covers x 1170..1270 and y 660..700, and its screen top is 720 - 700 = 20. When the anchors are
// apart, sizeDelta is added to the span between them: 1280 - 40 = 1240 for the stretched box.
TEST(RectTransformLayout, AnchorsPivotAndSizeGiveTheScreenRect) {
    constexpr float k = 800.0f / 720.0f;
    // Comes to 720 units, so the canvas is square here, and the stretched box is (720 - 40) * k
    // pixels wide.
    const float cw = 800.0f / k;  // canvas width in units at 800x800
    const LayoutCase cases[] = {
        {"centred box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {540, 310, 200, 100},
         {400 - 100 * k, 400 - 50 * k, 200 * k, 100 * k}},
        {"moved up and right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {200, 100},
         {640, 260, 200, 100},
         {400, 400 - 100 * k, 200 * k, 100 * k}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 40},
         {1170, 20, 100, 40},
         {800 - 110 * k, 20 * k, 100 * k, 40 * k}},
        {"bottom-left, pivot at corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {16, 16},
         {64, 32},
         {16, 720 - 48, 64, 32},
         {16 * k, 800 - 48 * k, 64 * k, 32 * k}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {20, 10, 1240, 700},
         {20 * k, 10 * k, (cw - 40) * k, 700 * k}},
        {"bar across the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {-200, 24},
         {100, 720 - 54, 1080, 24},
         {100 * k, 800 - 54 * k, (cw - 200) * k, 24 * k}},
    };
    OffScreenWorld world(64, 64, RenderKind::Headless);
    // The 1.0 makes the scale follow the height. Following the width would give 800 / 1280 = 0.625
    // on the square screen, and the second column of rectangles would not hold.
    Canvas* canvas = MakeCanvas("Canvas", 0, 1.0f);
    RectTransform* rt = MakeBox("Box", &canvas->GetObject(), {}, {});
    // One box serves all the cases, so each pass must set all five layout fields or values from
    // the case before would remain.
    for (const auto& c : cases) {
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.position;
        rt->sizeDelta = c.size;
        Screen::SetSize(1280, 720);
        ExpectRect(rt->ScreenRect(), c.at1280x720, c.what);
        Screen::SetSize(800, 800);
        ExpectRect(rt->ScreenRect(), c.at800x800, c.what);
    }
}

TEST(RectTransformLayout, ChildrenLayOutInTheirParentAndBareObjectsPassThrough) {
    OffScreenWorld world(64, 64, RenderKind::Headless);
    Screen::SetSize(1280, 720);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel =
        MakeBox("Panel", &canvas->GetObject(), {-340, 0}, {400, 300});  // x 100..500
    Object* group = Object::Create("Group", &panel->GetObject());       // no RectTransform
    RectTransform* child = MakeBox("Child", group, {}, {0, 20});
    // Pins the child to the panel's top edge at full width. The panel covers y 210..510, so a
    // strip 20 high hanging from its top starts at 490, or 720 - 510 = 210 on screen.
    child->anchorMin = {0, 1};
    child->anchorMax = {1, 1};
    child->pivot = {0.5f, 1};
    ExpectRect(panel->CanvasRect(), {100, 210, 400, 300}, "panel");
    ExpectRect(child->CanvasRect(), {100, 490, 400, 20}, "top strip of the panel");
    ExpectRect(child->ScreenRect(), {100, 210, 400, 20}, "on screen");
    EXPECT_EQ(child->GetCanvas(), canvas);
    // The Transform does not move UI.
    panel->GetTransform().localPosition = {999, 999};
    ExpectRect(child->CanvasRect(), {100, 490, 400, 20}, "transform ignored");
    // The pivot is the middle of the top edge, so the 400 x 20 strip starts at x 300 - 200 = 100
    // and y 100 - 20 = 80.
    child->SetPivotPosition({300, 100});
    ExpectRect(child->CanvasRect(), {100, 80, 400, 20}, "pivot moved to a canvas point");
}

TEST(WorldSpaceCanvas, FollowsItsObjectThroughTheCamera) {
    OffScreenWorld world(400, 200, RenderKind::Headless);
    world.AddCamera({}, 5.0f);  // 20 px per unit
    Object* bar = Object::Create("HealthBar");
    bar->transform.localPosition = {2, 1};
    bar->transform.localScale = {-1, 1};  // mirrored actors must not mirror their bars
    auto* c = bar->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::WorldSpace;
    c->worldUnitsPerUnit = 0.01f;
    bar->AddComponent<RectTransform>()->sizeDelta = {100, 20};  // 1 x 0.2 world units
    RectTransform* fill = MakeBox("Fill", bar, {}, {});
    fill->Stretch();
    // The object at (2, 1) lies 40 pixels right of and 20 above the screen centre (200, 100), at
    // (240, 80). The bar is 20 x 4 pixels around that point, so its corner is (230, 78), and its
    // width stays positive despite the -1 scale.
    ExpectRect(fill->ScreenRect(), {230, 78, 20, 4}, "bar over the actor");
}

}  // namespace
