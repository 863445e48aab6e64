/*
 * Renders small scenes into an off-screen picture and checks single pixels against positions
 * worked out by hand. A drawing test adds a camera, creates sprites or text, calls world.Frame()
 * and only then reads pixels with At or CountOther; a change to a component is checked after a
 * further Frame. ImageFiles extends the fixture with a temporary folder for textures and
 * screenshots. The bounds test is the exception: it asks the sprite directly and needs neither
 * camera nor frame.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "support/OffScreenWorld.h"

namespace {

// Returns the component rather than its object, so callers reach the transform through
// GetTransform() and the object through GetObject(). The position is a local one, which equals the
// world position as long as the object has no parent.
SpriteRenderer* AddSprite(const char* name, Vec2 at, Vec2 size, Color color, int order = 0) {
    Object* o = Object::Create(name);
    o->transform.localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = size;
    s->color = color;
    s->sortingOrder = order;
    return s;
}

// A 400x200 output with orthographic size 5 gives 20 pixels per world unit.
class SpriteRendererTest : public ::testing::Test {
  protected:
    // The view is 20 units wide and 10 high, so with the camera at the origin a world point lands
    // at x = 200 + 20 * wx and y = 100 - 20 * wy. All pixel numbers in these tests come from that
    // formula; changing the output size or the camera size moves them all.
    OffScreenWorld world{400, 200};
};

struct PlacementCase {
    Vec2 camera;
    Vec2 sprite;
    // Worked out relative to the camera: with the camera at (10, 0) and the sprite at (8, 2), x is
    // 200 + 20 * (8 - 10) = 160 and y is 100 - 20 * 2 = 60.
    int centreX, centreY;  // expected screen centre of a 1x1 sprite (20x20 pixels)
};

TEST_F(SpriteRendererTest, SpriteLandsWhereTheCameraPutsIt) {
    const PlacementCase cases[] = {
        {{0, 0}, {0, 0}, 200, 100},
        {{0, 0}, {2, 1}, 240, 80},  // right and up: y goes down on screen
        {{0, 0}, {-5, -2}, 100, 140},
        {{3, -1}, {3, -1}, 200, 100},  // the camera centres what it looks at
        {{10, 0}, {8, 2}, 160, 60},
    };
    Camera* cam = world.AddCamera({}, 5.0f);
    SpriteRenderer* s = AddSprite("Box", {}, {1, 1}, kRedColor);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera.x << "," << c.camera.y
                                        << " sprite " << c.sprite.x << "," << c.sprite.y);
        // Camera and sprite are moved, not recreated, so a position kept from the previous case
        // would show up as a wrong pixel.
        cam->GetTransform().localPosition = c.camera;
        s->GetTransform().localPosition = c.sprite;
        world.Frame();
        EXPECT_EQ(world.At(c.centreX, c.centreY), kRed);
        EXPECT_EQ(world.At(c.centreX - 10, c.centreY - 10), kRed);  // top-left pixel of the box
        EXPECT_EQ(world.At(c.centreX + 9, c.centreY + 9), kRed);    // bottom-right pixel
        // The box covers a half-open range: around centre 200 it fills 190 to 209. The first black
        // pixels are therefore 11 before the centre but only 10 after it, and a box shifted or
        // grown by a single pixel fails here.
        EXPECT_EQ(world.At(c.centreX - 11, c.centreY), kBlack);
        EXPECT_EQ(world.At(c.centreX + 10, c.centreY), kBlack);
        EXPECT_EQ(world.At(c.centreX, c.centreY - 11), kBlack);
        EXPECT_EQ(world.At(c.centreX, c.centreY + 10), kBlack);
    }
}

TEST_F(SpriteRendererTest, NegativeScaleMirrorsAroundThePivot) {
    world.AddCamera({}, 5.0f);
    // Pivot at the left edge: facing right the box lies right of x 0, mirrored it lies left.
    SpriteRenderer* s = AddSprite("Hero", {}, {2, 1}, kGreenColor);
    // The pivot is a fraction of the size, not world units. With x 0 the 40 pixel wide box fills
    // 200 to 239 unmirrored and 160 to 199 mirrored, so the samples at 230 and 170 swap colours.
    s->pivot = {0.0f, 0.5f};
    world.Frame();
    EXPECT_EQ(world.At(230, 100), kGreen);
    EXPECT_EQ(world.At(170, 100), kBlack);
    s->GetTransform().localScale = {-1, 1};
    world.Frame();
    EXPECT_EQ(world.At(230, 100), kBlack);
    EXPECT_EQ(world.At(170, 100), kGreen);
}

TEST_F(SpriteRendererTest, SortingOrderDecidesOverlapThenCreationOrder) {
    struct Case {
        int redOrder, greenOrder;
        Pixel expected;
    };
    // The equal pair comes after one where red wins, so an order left over from the previous frame
    // would show red instead of green.
    const Case cases[] = {
        {1, 0, kRed}, {0, 1, kGreen}, {-3, -7, kRed}, {2, 2, kGreen}};  // equal: later wins
    world.AddCamera({}, 5.0f);
    // Red fills x 180 to 219 and green, one unit further right, 200 to 239. They share 200 to 219,
    // where the sample at 210 lies, while 185 and 235 are each covered by one sprite only.
    SpriteRenderer* red = AddSprite("Red", {0, 0}, {2, 2}, kRedColor);
    SpriteRenderer* green = AddSprite("Green", {1, 0}, {2, 2}, kGreenColor);
    for (const auto& c : cases) {
        red->sortingOrder = c.redOrder;
        green->sortingOrder = c.greenOrder;
        world.Frame();
        EXPECT_EQ(world.At(210, 100), c.expected) << c.redOrder << " vs " << c.greenOrder;
        EXPECT_EQ(world.At(185, 100), kRed);    // only red here
        EXPECT_EQ(world.At(235, 100), kGreen);  // only green here
    }
}

TEST_F(SpriteRendererTest, RotationTurnsTheSprite) {
    world.AddCamera({}, 5.0f);
    // The bar is 80 by 10 pixels: x 160 to 239 and y 95 to 104 when flat, x 195 to 204 and y 60 to
    // 139 after the quarter turn. It is centred on its pivot, so a turn either way gives the same
    // picture.
    SpriteRenderer* bar = AddSprite("Bar", {}, {4, 0.5f}, kBlueColor);
    world.Frame();
    EXPECT_EQ(world.At(235, 100), kBlue);
    EXPECT_EQ(world.At(200, 65), kBlack);
    bar->GetTransform().localRotation = 90.0f;
    world.Frame();
    EXPECT_EQ(world.At(235, 100), kBlack);
    EXPECT_EQ(world.At(200, 65), kBlue);
    EXPECT_EQ(world.At(200, 135), kBlue);
}

TEST_F(SpriteRendererTest, InactiveDisabledAndUnseenThingsAreNotDrawn) {
    world.AddCamera({}, 5.0f);
    SpriteRenderer* a = AddSprite("A", {-4, 0}, {1, 1}, kRedColor);
    SpriteRenderer* b = AddSprite("B", {4, 0}, {1, 1}, kRedColor);
    Object* parent = Object::Create("Parent");
    SpriteRenderer* c = AddSprite("C", {0, 3}, {1, 1}, kRedColor);
    // The parent sits at the origin without scale or rotation, so C stays at (0, 3), which is
    // pixel (200, 40).
    c->GetTransform().SetParent(parent);
    // Three separate ways to hide a sprite: its object is inactive, the component itself is
    // disabled, or a parent is inactive while the object's own flag is untouched.
    a->GetObject().SetActive(false);
    b->SetEnabled(false);
    parent->SetActive(false);
    world.Frame();
    // Counts the pixels in the whole picture that are not black; the last two numbers are the
    // right and bottom edges, not a width and height. Zero means that none of the three left a
    // trace.
    EXPECT_EQ(world.CountOther(0, 0, 400, 200, kBlack), 0);
    parent->SetActive(true);
    world.Frame();
    // C comes back through its parent alone; nothing was set on C itself.
    EXPECT_EQ(world.At(200, 40), kRed);
}

TEST_F(SpriteRendererTest, PersistentSceneIsDrawnWithTheActiveOne) {
    world.AddCamera({}, 5.0f);
    SpriteRenderer* s = AddSprite("Keeper", {2, 0}, {1, 1}, kGreenColor);
    // Must come before the new scene is created, or the sprite would go with the old scene.
    Object::DontDestroyOnLoad(&s->GetObject());
    SceneManager::CreateEmptyScene("Next");  // the old scene and its camera go
    // The sprite outlives the scene change but the first camera does not, so the new scene needs
    // its own camera before a frame can show anything.
    world.AddCamera({}, 5.0f);
    world.Frame();
    EXPECT_EQ(world.At(240, 100), kGreen);
}

class ImageFiles : public SpriteRendererTest {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Tests within one process share the name, which works because TearDown removes
        // the folder after each of them.
        dir_ =
            std::filesystem::temp_directory_path() / ("orbit-render-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(ImageFiles, PngLoadsAndMirrorsWithScale) {
    // Left half red, right half blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 4, 4}, right{4, 0, 4, 4};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, Path("halves.png").c_str()), 0);
    SDL_FreeSurface(s);

    world.AddCamera({}, 5.0f);
    // A white colour leaves the texture's own colours as they are, so the halves can be compared
    // with pure red and blue.
    SpriteRenderer* sprite = AddSprite("Halves", {}, {4, 2}, Color::White());
    sprite->sprite = Path("halves.png");
    world.Frame();
    // The sprite fills x 160 to 239, so 170 and 230 lie well inside its two halves, away from the
    // seam at 200 where scaling might blend the colours.
    EXPECT_EQ(world.At(170, 100), kRed);
    EXPECT_EQ(world.At(230, 100), kBlue);
    sprite->GetTransform().localScale = {-1, 1};
    world.Frame();
    EXPECT_EQ(world.At(170, 100), kBlue);
    EXPECT_EQ(world.At(230, 100), kRed);
    // The size is that of the file in pixels, independent of the sprite's scale and drawn area.
    EXPECT_EQ(world.renderer->TextureSize(Path("halves.png")), (PixelSize{8, 4}));
}

TEST_F(ImageFiles, SvgLoadsThroughTheSameCache) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the first frame reads it.
    std::ofstream(Path("dot.svg"))
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
        << R"(<rect width="10" height="10" fill="#00ff00"/></svg>)";
    world.AddCamera({}, 5.0f);
    AddSprite("Dot", {}, {2, 2}, Color::White())->sprite = Path("dot.svg");
    world.Frame();
    EXPECT_EQ(world.At(200, 100), kGreen);
    EXPECT_EQ(world.renderer->TextureSize(Path("dot.svg")), (PixelSize{10, 10}));
}

TEST_F(ImageFiles, MissingFileIsLoggedOnceAndDrawnMagenta) {
    Log::Capture log;
    world.AddCamera({}, 5.0f);
    AddSprite("Ghost", {}, {1, 1}, Color::White())->sprite = Path("nope.png");
    AddSprite("Ghost2", {3, 0}, {1, 1}, Color::White())->sprite = Path("nope.png");
    // Two sprites drawn in two frames need the missing file four times, yet one log line is
    // allowed. The failed load therefore has to be remembered by path, not by sprite or by frame.
    world.Frame();
    world.Frame();
    EXPECT_EQ(world.At(200, 100), kMagenta);
    EXPECT_EQ(world.At(260, 100), kMagenta);
    EXPECT_EQ(log.Count("nope.png"), 1);
    // A texture that could not be loaded reports 0 by 0, even though a magenta box is drawn in its
    // place.
    EXPECT_EQ(world.renderer->TextureSize(Path("nope.png")), (PixelSize{0, 0}));
}

TEST_F(ImageFiles, ScreenshotHoldsTheFrame) {
    // The third argument is the background colour, here blue, so pixel (10, 10) tests the cleared
    // area and (240, 80) the sprite.
    world.AddCamera({}, 5.0f, {0, 0, 1, 1});
    AddSprite("Box", {2, 1}, {1, 1}, kRedColor);
    world.Frame();
    ASSERT_TRUE(world.renderer->SaveScreenshot(Path("shot.png")));
    SDL_Surface* raw = IMG_Load(Path("shot.png").c_str());
    ASSERT_NE(raw, nullptr);
    // The loader may return a layout without alpha or with another byte order. The conversion
    // makes it four bytes per pixel in R, G, B, A order, which px relies on.
    SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(img->w, 400);
    EXPECT_EQ(img->h, 200);
    auto px = [&](int x, int y) {
        // Rows are stepped by pitch, the length of a row in bytes, which may be larger than 4 * w.
        const Uint8* p = static_cast<const Uint8*>(img->pixels) + y * img->pitch + x * 4;
        return Pixel{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(240, 80), kRed);
    EXPECT_EQ(px(10, 10), kBlue);
    SDL_FreeSurface(img);
}

TEST_F(SpriteRendererTest, WorldTextPutsInkAroundItsPoint) {
    world.AddCamera({}, 5.0f);
    Object* o = Object::Create("Label");
    o->transform.localPosition = {-5, 2};  // screen (100, 60)
    auto* t = o->AddComponent<WorldText>();
    t->text = "+25";
    t->fontSize = 1.0f;  // 20 pixels
    world.Frame();
    // Ink is any pixel that differs from the background, half-covered glyph edges included. The
    // window reaches 30 pixels to either side of (100, 60) and 20 above and below, and the low
    // threshold leaves room for differences between fonts.
    int ink = world.CountOther(70, 40, 130, 80, kBlack);
    EXPECT_GT(ink, 40);
    EXPECT_EQ(world.CountOther(200, 0, 400, 200, kBlack), 0);
    // An empty text must draw nothing at all, so the whole picture is searched and not just the
    // window.
    t->text.clear();
    world.Frame();
    EXPECT_EQ(world.CountOther(0, 0, 400, 200, kBlack), 0);
}

TEST_F(SpriteRendererTest, AnOutlinedWorldTextHasItsRimRoundTheLettersAndFadesWithThem) {
    world.AddCamera({}, 5.0f, Color{0.2f, 0.6f, 0.2f, 1.0f});  // grass green
    Object* o = Object::Create("Label");
    o->transform.localPosition = {-5, 2};
    auto* t = o->AddComponent<WorldText>();
    t->text = "25";
    t->fontSize = 1.0f;
    t->bold = true;
    t->color = Color::White();
    // Counts the pixels around the label that satisfy a test, in the same 60 by 40 window as the
    // previous test.
    auto count = [&](auto test) {
        int n = 0;
        for (int y = 40; y < 80; ++y)
            for (int x = 70; x < 130; ++x) n += test(world.At(x, y)) ? 1 : 0;
        return n;
    };
    // The background is about (51, 153, 51), so it is neither dark nor white and both counts start
    // from zero. Blended edge pixels between the two limits are counted by neither.
    auto dark = [](Pixel p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    auto white = [](Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    world.Frame();
    EXPECT_EQ(count(dark), 0);
    // Taken without an outline, this count is the yardstick for the next frame: with 90 white
    // pixels, the rim would need more than 30 dark ones and the letters would have to keep more
    // than 45.
    const int letters = count(white);
    EXPECT_GT(letters, 40);
    t->outline = Color::Black();
    world.Frame();
    EXPECT_GT(count(dark), letters / 3);   // the rim, round every letter
    EXPECT_GT(count(white), letters / 2);  // the letters still on top
    // Only the text colour's alpha changes; the outline keeps its opaque black. The dark count
    // drops to zero only if the rim is faded by the text's alpha as well.
    t->color.a = 0.0f;                     // faded out: rim and letters both gone
    world.Frame();
    EXPECT_EQ(count(dark), 0);
    EXPECT_EQ(count(white), 0);
}

TEST_F(SpriteRendererTest, BoundsFollowScaleRotationAndPivot) {
    SpriteRenderer* s = AddSprite("B", {1, 1}, {2, 1}, kRedColor);
    s->pivot = {0, 0};
    EXPECT_EQ(s->Bounds(), (Rect{1, 1, 2, 1}));
    // From the pivot at x 1 the box now reaches 4 units to the left, to -3. The result is given
    // with its lower x and a positive width, not as a width of -4.
    s->GetTransform().localScale = {-2, 1};
    EXPECT_EQ(s->Bounds(), (Rect{-3, 1, 4, 1}));
    s->GetTransform().localScale = {1, 1};
    s->GetTransform().localRotation = 90.0f;
    // A positive angle turns counter-clockwise: the far corner (2, 1) from the pivot moves to (-1,
    // 2), so x runs from 0 to 1 and y from 1 to 3. The comparison is approximate because the
    // cosine of 90 degrees does not come out as exactly zero in floats.
    Rect r = s->Bounds();
    EXPECT_NEAR(r.x, 0.0f, 1e-4f);
    EXPECT_NEAR(r.y, 1.0f, 1e-4f);
    EXPECT_NEAR(r.w, 1.0f, 1e-4f);
    EXPECT_NEAR(r.h, 2.0f, 1e-4f);
}

}  // namespace
