/*
 * Checks widgets at two levels: the slider's value rules and pointer handling on a headless world,
 * then the pixels that images, texts and sliders leave in a rendered frame. The drawing tests
 * share a fixture whose canvas matches the 400x200 output, so box positions convert directly to
 * pixel columns and rows. A property change shows only in the next frame, so each of them calls
 * Frame() again before it reads pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

TEST(SliderValue, ClampsRoundsAndAnnouncesOnlyChanges) {
    // One row: the range and rounding mode, the value to set, then the expected value and its
    // share of the range. For 12.5 in 10..20 the share is (12.5 - 10) / 10 = 0.25; with whole
    // numbers 3.6 becomes 4, a share of 0.4 in 0..10.
    struct Case {
        float min, max;
        bool whole;
        float set;
        float value, normalized;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {0, 1, false, 0.9f, 0.9f, 0.9f}, {0, 1, false, 1.5f, 1.0f, 1.0f},
        {0, 1, false, -2, 0, 0},         {10, 20, false, 12.5f, 12.5f, 0.25f},
        {10, 20, false, 0, 10, 0},       {0, 10, true, 3.6f, 4, 0.4f},
        {0, 1, false, nan, 0.5f, 0.5f},  // refused: keeps the previous value
    };
    OffScreenWorld world(64, 64, RenderKind::Headless);
    for (const auto& c : cases) {
        // A new capture for each row, so a warning logged for one row cannot satisfy the check of
        // another.
        Log::Capture log;
        auto* s = Object::Create("Slider")->AddComponent<Slider>();
        s->minValue = c.min;
        s->maxValue = c.max;
        s->wholeNumbers = c.whole;
        // Set before the subscription exists, so that the starting value is not counted as a
        // change.
        s->SetValueWithoutNotify(0.5f);
        int raised = 0;
        // -1 is no row's expected value, so it cannot pass for an announced one.
        float last = -1;
        auto sub = s->onValueChanged.Subscribe([&](float v) { ++raised, last = v; });
        // Read back because 0.5 lies outside 10..20 and is not a whole number, so the start may
        // differ from it. The expected number of events is derived from this value.
        float before = s->Value();
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->Value(), c.value) << "set " << c.set << " in " << c.min << ".." << c.max;
        EXPECT_FLOAT_EQ(s->NormalizedValue(), c.normalized);
        EXPECT_EQ(raised, s->Value() != before ? 1 : 0);
        if (raised) {
            EXPECT_FLOAT_EQ(last, c.value);
        }
        s->SetValue(c.set);  // the same again changes nothing
        EXPECT_LE(raised, 1);
        // The warning has to appear for the NaN row and for no other.
        EXPECT_EQ(log.Contains("not a number"), std::isnan(c.set));
    }
}

TEST(SliderValue, PressAndDragSetTheValueWhileInteractable) {
    OffScreenWorld world(1280, 720, RenderKind::Headless);
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* rt = MakeBox("Music", &canvas->GetObject(), {0, 0}, {400, 40});  // x 440..840
    auto* s = rt->GetObject().AddComponent<Slider>();
    std::vector<float> seen;
    auto sub = s->onValueChanged.Subscribe([&](float v) { seen.push_back(v); });
    // On the 400 wide slider, x 540 gives (540 - 440) / 400 = 0.25 and x 740 gives 0.75. x 900 is
    // held to 1.0, and the release at that same place announces nothing more.
    UiSystem::PressAt({540, 360});
    UiSystem::MoveTo({740, 360});
    UiSystem::MoveTo({900, 360});  // past the end
    UiSystem::ReleaseAt({900, 360});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(seen[0], 0.25f);
    EXPECT_FLOAT_EQ(seen[1], 0.75f);
    EXPECT_FLOAT_EQ(seen[2], 1.0f);
    s->interactable = false;
    // The left end would set 0 if the slider still listened.
    UiSystem::TapAt({440, 360});
    EXPECT_FLOAT_EQ(s->Value(), 1.0f);
}

class DrawnUi : public ::testing::Test {
  protected:
    OffScreenWorld world{400, 200};
    Canvas* canvas = nullptr;
    void SetUp() override {
        canvas = MakeCanvas("Canvas", 0, 0.0f);
        canvas->referenceResolution = {400, 200};  // one canvas unit per pixel
    }
};

TEST_F(DrawnUi, HorizontalFillShowsOnlyItsShare) {
    RectTransform* rt = MakeBox("Bar", &canvas->GetObject(), {0, 0}, {200, 20});  // x 100..300
    auto* img = rt->GetObject().AddComponent<Image>();
    img->color = kRedColor;
    img->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of 200 is 50 pixels: x 100..150 from the left and, once the origin is switched, x
    // 250..300 from the right. The probes sit a few pixels off these edges.
    img->fillAmount = 0.25f;
    world.Frame();
    EXPECT_EQ(world.At(101, 100), kRed);
    EXPECT_EQ(world.At(148, 100), kRed);
    EXPECT_EQ(world.At(152, 100), kBlack);
    img->fillOrigin = Image::FillOrigin::Right;
    world.Frame();
    EXPECT_EQ(world.At(148, 100), kBlack);
    EXPECT_EQ(world.At(298, 100), kRed);
    img->fillAmount = 0.0f;
    world.Frame();
    EXPECT_EQ(world.CountOther(0, 0, 400, 200, kBlack), 0);
}

TEST_F(DrawnUi, TextPutsInkInItsBoxByAlignment) {
    RectTransform* rt =
        MakeBox("Label", &canvas->GetObject(), {0, 0}, {300, 60});  // x 50..350, y 70..130
    auto* t = rt->GetObject().AddComponent<Text>();
    t->text = "Loading...90%";
    t->fontSize = 24;
    t->align = TextAlign::MiddleLeft;
    world.Frame();
    // The probes leave out x 200..280, where the end of the left-aligned text may fall.
    int leftInk = world.CountOther(50, 70, 200, 130, kBlack),
        rightInk = world.CountOther(280, 70, 350, 130, kBlack);
    EXPECT_GT(leftInk, 200);
    EXPECT_EQ(rightInk, 0);
    EXPECT_EQ(world.CountOther(0, 0, 400, 60, kBlack), 0);  // nothing above its box
    t->align = TextAlign::MiddleRight;
    world.Frame();
    EXPECT_EQ(world.CountOther(50, 70, 120, 130, kBlack), 0);
    EXPECT_GT(world.CountOther(200, 70, 350, 130, kBlack), 200);
    // Bold ink is heavier than regular.
    t->align = TextAlign::MiddleCenter;
    world.Frame();
    // Measured with the same text, size and alignment as the bold frame, so only the weight can
    // change the count.
    int regular = world.CountOther(0, 0, 400, 200, kBlack);
    t->bold = true;
    world.Frame();
    EXPECT_GT(world.CountOther(0, 0, 400, 200, kBlack), regular);
}

TEST_F(DrawnUi, SliderDrawsBackgroundAndFill) {
    RectTransform* rt = MakeBox("Loading", &canvas->GetObject(), {0, 0}, {200, 20});  // x 100..300
    auto* s = rt->GetObject().AddComponent<Slider>();
    s->color = kBlueColor;
    s->fillColor = kGreenColor;
    // The fill covers 0.75 x 200 = 150 pixels and ends at x 250, between the probes at 245 and
    // 255.
    s->SetValue(0.75f);
    world.Frame();
    EXPECT_EQ(world.At(110, 100), kGreen);
    EXPECT_EQ(world.At(245, 100), kGreen);
    EXPECT_EQ(world.At(255, 100), kBlue);
    EXPECT_EQ(world.At(299, 100), kBlue);
    EXPECT_EQ(world.At(301, 100), kBlack);
}

TEST_F(DrawnUi, LaterSiblingsDrawOverEarlierOnesAndCanvasesOverTheWorld) {
    // With 5 as half its height the view is 10 units high and, at 400x200, 20 wide, which is the
    // sprite's size.
    world.AddCamera({}, 5.0f);
    auto* sprite = Object::Create("World")->AddComponent<SpriteRenderer>();
    sprite->size = {20, 10};  // fills the view
    sprite->color = kBlueColor;
    // A spans x 150..210 and B 190..250. They overlap at x 200, x 175 is A alone, and (20, 20) is
    // outside both, so the world shows there.
    auto* a =
        MakeBox("A", &canvas->GetObject(), {-20, 0}, {60, 60})->GetObject().AddComponent<Image>();
    auto* b =
        MakeBox("B", &canvas->GetObject(), {20, 0}, {60, 60})->GetObject().AddComponent<Image>();
    a->color = kRedColor;
    b->color = kGreenColor;
    world.Frame();
    EXPECT_EQ(world.At(200, 100), kGreen);
    EXPECT_EQ(world.At(175, 100), kRed);
    EXPECT_EQ(world.At(20, 20), kBlue);
    // Without B the same pixel turns red, which proves that A was there underneath.
    b->GetObject().SetActive(false);
    world.Frame();
    EXPECT_EQ(world.At(200, 100), kRed);
}

}  // namespace
