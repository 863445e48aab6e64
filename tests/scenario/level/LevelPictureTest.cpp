#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/render/ImageDifference.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"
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

// A played frame of level 1 against its committed reference picture, and no art rasterised in
// any played frame up to the first aliens. Pictures made at the drawn size may only sharpen
// edges, so a small share of pixels may differ. When the art or the map changes on purpose:
// scripts/update-reference-frames.sh, then look at the picture and commit it.
TEST(LevelPictureTest, APlayedFrameMatchesItsReferenceAndRasterisesNoArt) {
    TempDir dir;
    AppOptions o;
    o.screenshotDir = dir.File("shots");
    o.screenshotEvery = 1 << 30;  // the off-screen back end; the test takes its own picture
    o.seed = 7;
    LevelRun level(dir.Path(), 0, 1, o);
    TextureCache::ResetRasterisedInPlay();
    ASSERT_TRUE(level.Open());
    ASSERT_TRUE(level.Start());
    level.Run().Frames(30);
    const std::string shot = dir.File("frame.png");
    ASSERT_TRUE(level.Run().App().GetRenderer().SaveScreenshot(shot));
    EXPECT_TRUE(level.RunTo(level.HeroX() + 20.0f));  // into the aliens' fire
    EXPECT_EQ(TextureCache::RasterisedInPlay(), 0);

    const std::string reference = std::string(ORBIT_TEST_FIXTURES) + "/render/level_1_frame.png";
    if (std::getenv("ORBIT_UPDATE_REFERENCE")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        std::filesystem::copy_file(shot, reference,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference rewritten: " << reference;
    }
    auto d = ImageDifference::Compare(shot, reference, 32);
    ASSERT_TRUE(d) << "no reference picture at " << reference;
    // Sharper edges move a few pixels everywhere; a lost or moved sprite fills whole squares.
    EXPECT_LT(d->DifferingShare(), 0.01) << d->differing << " pixels differ; picture: " << shot;
    EXPECT_LT(d->worstBlockShare, 0.4) << "picture: " << shot;
}
