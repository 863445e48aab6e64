#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Focus.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/ScrollRect.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

// 1280x720 output at scale 1: canvas point (x, y) is screen (x, 720 - y).
class ScrollAndFocus : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = MakeCanvas("Canvas");
    }
    // A horizontal list 600 wide at the screen's centre holding `n` buttons of 200 with 20
    // between them (and 20 before the first).
    ScrollRect* MakeList(int n) {
        RectTransform* view = MakeBox("View", &canvas->GetObject(), {0, 0}, {600, 200});
        view->GetObject().AddComponent<Image>()->color = Color{0, 0, 0, 0};
        auto* list = view->GetObject().AddComponent<ScrollRect>();
        RectTransform* content = MakeBox("Content", &view->GetObject(), {0, 0}, {0, 200});
        content->anchorMin = content->anchorMax = content->pivot = {0.0f, 0.5f};
        auto* row = content->GetObject().AddComponent<HorizontalLayout>();
        row->padding = 20;
        row->spacing = 20;
        list->content = content;
        counters.resize(n);
        for (int i = 0; i < n; ++i) {
            std::string name = "Item" + std::to_string(i);
            Button* b =
                MakeButton(name.c_str(), &content->GetObject(), {}, {200, 150}, counters[i]);
            b->GetObject().AddComponent<Focusable>();
            items.push_back(&b->GetObject());
        }
        row->Apply();
        return list;
    }
    static SDL_Event Key(SDL_Scancode code, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        return e;
    }
    static void PressKey(SDL_Scancode code) {
        Input::HandleEvent(Key(code));
        Input::HandleEvent(Key(code, false));
    }

    OffScreenWorld world{1280, 720, RenderKind::Headless};
    Canvas* canvas = nullptr;
    std::vector<ClickCounter> counters;
    std::vector<Object*> items;
};

TEST_F(ScrollAndFocus, LayoutSizesTheContentAndScrollingStopsAtBothEnds) {
    ScrollRect* list = MakeList(5);  // 20 + 5 x 200 + 4 x 20 + 20 = 1120 wide
    EXPECT_FLOAT_EQ(list->content->sizeDelta.x, 1120.0f);
    EXPECT_FLOAT_EQ(list->MinOffset().x, 600.0f - 1120.0f);
    list->ScrollBy({-200, 0});
    EXPECT_FLOAT_EQ(list->Offset().x, -200.0f);
    list->ScrollBy({-1000, 0});
    EXPECT_FLOAT_EQ(list->Offset().x, -520.0f);
    list->ScrollBy({5000, 0});
    EXPECT_FLOAT_EQ(list->Offset().x, 0.0f);
    // A list shorter than its view does not move at all.
    list->content->sizeDelta.x = 300;
    list->content->GetObject().GetComponent<HorizontalLayout>()->fitContent = false;
    list->ScrollBy({-100, 0});
    EXPECT_FLOAT_EQ(list->Offset().x, 0.0f);
}

TEST_F(ScrollAndFocus, ADragThatStartsOnAButtonScrollsTheListAndDoesNotClick) {
    ScrollRect* list = MakeList(5);
    // Item0 spans screen x 360..560 (the view starts at 340, padding 20).
    const Vec2 onItem{460, 360};
    ASSERT_TRUE(UiSystem::PressAt(onItem));
    UiSystem::MoveTo({455, 360});  // a wobble is still a tap
    EXPECT_FLOAT_EQ(list->Offset().x, 0.0f);
    UiSystem::MoveTo({300, 365});
    EXPECT_FLOAT_EQ(list->Offset().x, -160.0f);
    UiSystem::ReleaseAt({300, 365});
    EXPECT_EQ(counters[0].count, 0);
    EXPECT_FALSE(items[0]->GetComponent<Button>()->IsPressed());
    // A still tap still clicks.
    list->SetOffset({0, 0});
    EXPECT_TRUE(UiSystem::TapAt(onItem));
    EXPECT_EQ(counters[0].count, 1);
}

TEST_F(ScrollAndFocus, TheWheelScrollsTheListUnderThePointer) {
    ScrollRect* list = MakeList(5);
    list->wheelStep = 100;
    EXPECT_TRUE(ScrollRect::ScrollAt({460, 360}, {0, -1}));  // one notch down: on along the list
    EXPECT_FLOAT_EQ(list->Offset().x, -100.0f);
    EXPECT_TRUE(ScrollRect::ScrollAt({460, 360}, {0, 2}));
    EXPECT_FLOAT_EQ(list->Offset().x, 0.0f);
    EXPECT_FALSE(ScrollRect::ScrollAt({100, 100}, {0, -1}));  // nothing scrolls there
    // From the mouse: the wheel acts where the pointer last moved to.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 460;
    move.motion.y = 360;
    Input::HandleEvent(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    Input::HandleEvent(wheel);
    EXPECT_FLOAT_EQ(list->Offset().x, -200.0f);
}

TEST_F(ScrollAndFocus, ArrowKeysWalkTheListScrollingEachItemIntoViewAndEnterPresses) {
    ScrollRect* list = MakeList(5);
    PressKey(SDL_SCANCODE_RIGHT);  // nothing focused yet: the first item
    EXPECT_EQ(UiFocus::Current(), items[0]);
    EXPECT_TRUE(UiFocus::FrameShown());
    for (int i = 1; i < 5; ++i) PressKey(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(UiFocus::Current(), items[4]);
    // The last item's right edge sits on the view's right edge.
    Rect view = RectTransform::CanvasRectOf(list->GetObject());
    Rect last = RectTransform::CanvasRectOf(*items[4]);
    EXPECT_FLOAT_EQ(last.x + last.w, view.x + view.w);
    PressKey(SDL_SCANCODE_RIGHT);  // no further: stays
    EXPECT_EQ(UiFocus::Current(), items[4]);
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(counters[4].count, 1);
    PressKey(SDL_SCANCODE_LEFT);
    EXPECT_EQ(UiFocus::Current(), items[3]);
    // A pointer press hides the frame but keeps the place for the next key.
    UiSystem::TapAt({10, 10});
    EXPECT_FALSE(UiFocus::FrameShown());
    EXPECT_EQ(UiFocus::Current(), items[3]);
}

TEST_F(ScrollAndFocus, FocusSkipsWhatATapCouldNotReachAndTabWraps) {
    ClickCounter a, b, c, d;
    Object* root = &canvas->GetObject();
    Button* top = MakeButton("Top", root, {0, 200}, {200, 80}, a);
    Button* left = MakeButton("Left", root, {-300, 0}, {200, 80}, b);
    Button* right = MakeButton("Right", root, {300, 0}, {200, 80}, c);
    Button* off = MakeButton("Off", root, {0, -200}, {200, 80}, d);
    for (Button* x : {top, left, right, off}) x->GetObject().AddComponent<Focusable>();
    off->SetInteractable(false);
    // A panel over the right one: a tap would land on the panel.
    MakeBox("Cover", root, {300, 0}, {260, 120})->GetObject().AddComponent<Image>();

    std::vector<Object*> reach = UiFocus::Reachable();
    ASSERT_EQ(reach.size(), 2u);
    EXPECT_EQ(reach[0], &top->GetObject());  // top row first
    EXPECT_EQ(reach[1], &left->GetObject());
    PressKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(UiFocus::Current(), &top->GetObject());
    PressKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(UiFocus::Current(), &left->GetObject());
    PressKey(SDL_SCANCODE_TAB);
    EXPECT_EQ(UiFocus::Current(), &top->GetObject());  // wraps
    PressKey(SDL_SCANCODE_DOWN);                       // the covered and the disabled are skipped
    EXPECT_EQ(UiFocus::Current(), &left->GetObject());
    PressKey(SDL_SCANCODE_LEFT);  // nothing further left
    EXPECT_EQ(UiFocus::Current(), &left->GetObject());
    PressKey(SDL_SCANCODE_RETURN);
    EXPECT_EQ(b.count, 1);
    // A focused object that goes away reads as none, and Enter then does nothing.
    left->GetObject().SetActive(false);
    EXPECT_EQ(UiFocus::Current(), nullptr);
    EXPECT_FALSE(UiFocus::Submit());
}

TEST_F(ScrollAndFocus, EscapeRaisesBackForTheScreen) {
    int backs = 0;
    Subscription s = UiFocus::BackPressed.Subscribe([&] { ++backs; });
    PressKey(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(backs, 1);
}

}  // namespace

TEST(FocusFrameTest, TheFocusIsDrawnAsAFrameUntilAPointerIsUsed) {
    Screen::SetSize(320, 180);
    OffScreenWorld world{320, 180, RenderKind::OffScreen};
    Canvas* canvas = MakeCanvas("Canvas");
    canvas->referenceResolution = {320, 180};
    ClickCounter clicks;
    Button* b = MakeButton("Button", &canvas->GetObject(), {0, 0}, {100, 40}, clicks);
    b->GetObject().GetComponent<Image>()->color = kBlueColor;
    b->GetObject().AddComponent<Focusable>();
    // The button spans x 110..210, y 70..110; the frame lies just outside it.
    auto frameShown = [&] {
        world.Frame();
        return world.CountOther(100, 60, 220, 68, kBlack) > 0;
    };
    EXPECT_FALSE(frameShown());
    ASSERT_TRUE(UiFocus::Next());
    EXPECT_TRUE(frameShown());
    EXPECT_EQ(world.At(160, 90), kBlue);  // the button itself is not covered
    UiSystem::TapAt({5, 5});
    EXPECT_FALSE(frameShown());
}
