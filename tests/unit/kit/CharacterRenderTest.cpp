/*
 * Renders a dressed character into an off-screen world and checks the result by counting pixels in
 * boxes. Wear dresses the figure, Frame::Take advances the world by one frame and copies its
 * pixels, and NotSky and Differing count inside a Box that is given directly or converted by
 * ToPixels. The first test compares frames of one figure before and after a change of clothes. The
 * second hands the figure to a UI view and checks that it leaves the world and appears inside the
 * panel.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/kit/KitLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/OffScreenWorld.h"

namespace {
// The same colour as bytes and as floats. NotSky compares pixels exactly, so the two must stay in
// step, or empty background would count as drawn.
constexpr Pixel kSky{40, 60, 90, 255};
constexpr Color kSkyColor{40 / 255.0f, 60 / 255.0f, 90 / 255.0f, 1.0f};

struct Look {
    const char* helmet;
    const char* armor;
    const char* head;
};

// Hair and eyes are the same for every look, so a difference between two frames comes from the
// helmet, armour or head.
void Wear(Character& c, const Look& look) {
    c.Equip(EquipmentPart::Helmet, look.helmet);
    c.Equip(EquipmentPart::Armor, look.armor);
    c.SetBody(BodyPart::Head, look.head);
    c.SetBody(BodyPart::Hair, "Basic/Mohawk");
    c.SetBody(BodyPart::Eyes, "Male");
}

// A 400x400 frame of a camera with orthographic size 1.5 at the origin: 133 pixels a unit.
struct Frame {
    std::vector<Pixel> pixels;
    static Frame Take(OffScreenWorld& world) {
        world.Frame();
        Frame f;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) f.pixels.push_back(world.At(x, y));
        return f;
    }
    Pixel At(int x, int y) const { return pixels[y * 400 + x]; }
};

// Pixel rectangle with y growing downwards; x1 and y1 are exclusive, so the area is (x1 - x0) *
// (y1 - y0).
struct Box {
    int x0, y0, x1, y1;
};

int Differing(const Frame& a, const Frame& b, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += a.At(x, y) == b.At(x, y) ? 0 : 1;
    return n;
}

int NotSky(const Frame& f, Box box) {
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += f.At(x, y) == kSky ? 0 : 1;
    return n;
}

// World (x, y) to the frame's pixels.
Box ToPixels(float x0, float y0, float x1, float y1) {
    // The camera shows 3 units over 400 pixels. World y points up and rows count down, so y1 gives
    // the top row: y from -1.2 to -0.55 becomes rows 273 to about 360.
    const float ppu = 400.0f / 3.0f;
    return {static_cast<int>(200 + x0 * ppu), static_cast<int>(200 - y1 * ppu),
            static_cast<int>(200 + x1 * ppu), static_cast<int>(200 - y0 * ppu)};
}

TEST(CharacterRenderTest, TwoLooksDifferWhereTheyDifferAndOnlyThere) {
    OffScreenWorld world(400, 400);
    world.AddCamera({0, 0}, 1.5f, kSkyColor);
    auto* c = Object::Create("Hero")->AddComponent<Character>();
    const Box head = ToPixels(-0.45f, 0.3f, 0.5f, 1.15f);
    const Box legs = ToPixels(-0.2f, -1.2f, 0.3f, -0.55f);

    Wear(*c, {"Headband", "UberSoldier [Paint]", "HeadScar"});
    Frame a = Frame::Take(world);
    Wear(*c, {"CombatHelmet", "UberSoldier [Paint]", "Cyborg"});
    Frame b = Frame::Take(world);

    // The box is about 126 by 114 pixels, so a fifth of it is roughly 2870 pixels.
    const int headArea = (head.x1 - head.x0) * (head.y1 - head.y0);
    EXPECT_GT(NotSky(a, head), headArea / 5);  // a head is drawn there
    EXPECT_GT(NotSky(a, legs), 1000);
    EXPECT_GT(Differing(a, b, head), headArea / 10);
    EXPECT_EQ(Differing(a, b, legs), 0);  // same suit: same legs

    // Another suit changes the legs too.
    Wear(*c, {"CombatHelmet", "Santa1", "Cyborg"});
    Frame santa = Frame::Take(world);
    EXPECT_GT(Differing(b, santa, legs), 1000);
}

TEST(CharacterRenderTest, ViewDrawsTheFigureInsideItsUiBoxAndNotInTheWorld) {
    OffScreenWorld world(400, 400);
    world.AddCamera({0, 0}, 1.5f, kSkyColor);
    Object* figure = Object::Create("Hero");
    auto* c = figure->AddComponent<Character>();
    Wear(*c, {"SpaceVisor", "Santa1", "Head"});

    Object* canvas = Object::Create("Canvas");
    auto* cv = canvas->AddComponent<Canvas>();
    // Equal to the frame size, so one canvas unit is one pixel and the panel's numbers can be read
    // as pixels.
    cv->referenceResolution = {400, 400};
    Object* panel = Object::Create("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchoredPosition = {100, 0};  // the right half of the screen, shifted from the world figure
    // Centre 200 + 100 = 300 and width 180 give columns 210 to 390; height 380 gives rows 10 to
    // 390.
    rt->sizeDelta = {180, 380};
    auto* view = panel->AddComponent<CharacterView>();
    view->character = c;
    Frame f = Frame::Take(world);

    EXPECT_FALSE(c->WorldVisible());
    // Nothing of the figure where the world would have drawn it (the screen's centre column)...
    EXPECT_EQ(NotSky(f, {150, 0, 200, 400}), 0);
    // ...and the figure inside the box (x 210..390).
    EXPECT_GT(NotSky(f, {210, 10, 390, 390}), 5000);
    EXPECT_EQ(NotSky(f, {0, 0, 100, 400}), 0);
}
}  // namespace
