#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Renderer.h"
#include "support/LevelRun.h"

// The level drawn for real on the off-screen back end by the input script that starts level 1
// and runs right: ground at the bottom of the frame, sky and hills above it.
TEST(LevelPictureTest, RunningRightDrawsGroundAndSky) {
    TempDir dir;
    AppOptions o;
    o.screenshotDir = dir.File("shots");
    o.inputScript = (std::filesystem::path(__FILE__).parent_path() / "run_right.script").string();
    LevelRun level(dir.Path(), 0, 1, o);
    ASSERT_TRUE(level.Run().Init());
    ASSERT_EQ(level.Run().App().GetRenderer().Kind(), RenderKind::OffScreen);
    const std::string shot = dir.File("shots/running.png");
    ASSERT_TRUE(level.Run().RunUntil([&] { return std::filesystem::exists(shot); }));
    EXPECT_GT(std::filesystem::file_size(shot), 50000u);

    Renderer& r = level.Run().App().GetRenderer();
    const PixelSize size = r.OutputSize();
    auto share = [&](int y0, int y1, auto test) {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; y += 7)
            for (int x = 3; x < size.width; x += 11, ++all)
                if (auto p = r.ReadPixel(x, y); p && test(*p)) ++hits;
        return static_cast<double>(hits) / all;
    };
    auto earth = [](Pixel p) { return p.r > p.b + 30 && p.g > p.b; };
    auto air = [](Pixel p) { return p.b > p.r + 20 || p.g > p.r + 20; };
    EXPECT_GT(share(size.height * 9 / 10, size.height, earth), 0.6);  // under the controls, dirt
    EXPECT_GT(share(size.height / 5, size.height / 2, air), 0.6);     // over the ground, sky
    // The top band is slim and the sky shows through it: under its texts the pixels are the
    // sky's blue, darkened, and just below its 56 pixels the sky is clear.
    const int scale = size.height / 720;
    auto bluish = [](int least) {
        return [least](Pixel p) { return p.b > least && p.b > p.r + 20; };
    };
    EXPECT_GT(share(48 * scale, 53 * scale, bluish(90)), 0.6);
    EXPECT_GT(share(58 * scale, 61 * scale, bluish(150)), 0.6);
    // The script's stick moved the hero along before the picture.
    EXPECT_GT(level.HeroX(), 10.0f);
}
