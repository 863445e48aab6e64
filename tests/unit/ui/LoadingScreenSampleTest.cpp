#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

// The boot screen's loading display: a "Loading...90%" text over a slider at 0.9, written to a
// PNG in the temp folder so it can be looked at.
TEST(LoadingScreenSample, RendersTextOverSliderAndSavesAPng) {
    OffScreenWorld world(1280, 720);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* bg = canvas->GetObject().AddComponent<Image>();
    bg->color = {0.05f, 0.06f, 0.12f, 1};
    RectTransform* group = MakeBox("LoadingSlider", &canvas->GetObject(), {0, -120}, {800, 160});
    RectTransform* bar = MakeBox("Slider", &group->GetObject(), {0, -40}, {720, 36});
    auto* slider = bar->GetObject().AddComponent<Slider>();
    slider->SetValue(0.9f);
    RectTransform* label = MakeBox("LoadingText", &group->GetObject(), {0, 30}, {720, 60});
    auto* text = label->GetObject().AddComponent<Text>();
    text->text = "Loading...90%";
    text->fontSize = 40;
    text->bold = true;
    world.Frame();

    std::string path =
        (std::filesystem::temp_directory_path() / "orbit-raid-loading-sample.png").string();
    ASSERT_TRUE(world.renderer->SaveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // Slider: x 280..1000, y 502..538 on screen; filled to 0.9 -> x 928.
    Rect r = UiSystem::ScreenRectOf(bar->GetObject());
    EXPECT_EQ(r, (Rect{280, 502, 720, 36}));
    Pixel fill = world.At(920, 520), rest = world.At(936, 520);
    EXPECT_EQ(fill, (Pixel{77, 199, 92, 255}));
    EXPECT_EQ(rest, (Pixel{38, 38, 46, 255}));
    // White ink in the text's box above the bar (y 420..480), none towards its ends.
    Pixel back = world.At(5, 5);
    EXPECT_GT(world.CountOther(280, 420, 1000, 480, back), 500);
    EXPECT_EQ(world.CountOther(280, 420, 420, 480, back), 0);
    EXPECT_EQ(world.At(640, 490), back);
}

}  // namespace
