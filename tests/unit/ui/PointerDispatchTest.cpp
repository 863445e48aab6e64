/*
 * Presses, releases and taps screen points on headless canvases and checks which widget responds,
 * through click counters, pressed state and return values. The expected target follows from which
 * rectangles cover the point, then from canvas sorting order, sibling order and the active,
 * interactable and raycast flags. Most tests change one of these and tap again; counters are not
 * reset in between, so the expected counts depend on the order of the steps.
 */
#include <gtest/gtest.h>

#include "platform/render/Screen.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/Text.h"
#include "support/OffScreenWorld.h"
#include "support/UiTestKit.h"

namespace {

// 1280x720 output, canvases at scale 1: canvas point (x, y) is screen (x, 720 - y).
class PointerDispatch : public ::testing::Test {
  protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    OffScreenWorld world{1280, 720, RenderKind::Headless};
    // GoogleTest builds a new fixture object for each test, so both counts start afresh there.
    ClickCounter backClicks, frontClicks;
};

TEST_F(PointerDispatch, TopMostWidgetTakesThePressAndBlocksTheOneUnder) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Back spans screen x 540..740 and Front 590..790, so x 700 lies in both and x 560 in Back
    // alone.
    Button* back = MakeButton("Back", &canvas->GetObject(), {0, 0}, {200, 200}, backClicks);
    Button* front = MakeButton("Front", &canvas->GetObject(), {50, 0}, {200, 200},
                               frontClicks);   // later sibling
    EXPECT_TRUE(UiSystem::TapAt({700, 360}));  // both cover it: the later sibling is on top
    EXPECT_EQ(frontClicks.count, 1);
    EXPECT_EQ(backClicks.count, 0);
    EXPECT_TRUE(UiSystem::TapAt({560, 360}));  // only the back one here
    EXPECT_EQ(backClicks.count, 1);

    // A non-raycast graphic on top lets presses through; a non-interactable button still blocks.
    front->GetObject().GetComponent<Image>()->raycastTarget = false;
    UiSystem::TapAt({700, 360});
    EXPECT_EQ(backClicks.count, 2);
    front->GetObject().GetComponent<Image>()->raycastTarget = true;
    front->SetInteractable(false);
    // Front swallows this tap without clicking, so the counts stay at 2 and 1.
    UiSystem::TapAt({700, 360});
    EXPECT_EQ(backClicks.count, 2);
    EXPECT_EQ(frontClicks.count, 1);

    // Inactive widgets neither draw nor take presses.
    front->GetObject().SetActive(false);
    UiSystem::TapAt({700, 360});
    EXPECT_EQ(backClicks.count, 3);
    back->GetObject().SetActive(false);
    // With both buttons inactive nothing under the point can take the press, which the call
    // reports as false.
    EXPECT_FALSE(UiSystem::TapAt({700, 360}));
}

TEST_F(PointerDispatch, HigherCanvasSortingOrderIsOnTopWhateverTheCreationOrder) {
    // Over is made first, so if creation order decided, B on the later canvas would win the first
    // tap.
    Canvas* over = MakeCanvas("Over", 5);
    Canvas* under = MakeCanvas("Under", 0);
    MakeButton("A", &over->GetObject(), {}, {100, 100}, frontClicks);
    MakeButton("B", &under->GetObject(), {}, {100, 100}, backClicks);
    UiSystem::TapAt({640, 360});
    EXPECT_EQ(frontClicks.count, 1);
    EXPECT_EQ(backClicks.count, 0);
    // -1 is below Under's 0, so B takes the next tap at the same point.
    over->sortingOrder = -1;
    UiSystem::TapAt({640, 360});
    EXPECT_EQ(backClicks.count, 1);
    over->GetObject().SetActive(false);
    EXPECT_EQ(UiSystem::PressTargetAt({640, 360})->name, "B");
}

TEST_F(PointerDispatch, ClickNeedsTheReleaseOnTheSameWidget) {
    Canvas* canvas = MakeCanvas("Canvas");
    // A spans screen x 390..490 and B 790..890, so 840 is inside B and well clear of A.
    Button* a = MakeButton("A", &canvas->GetObject(), {-200, 0}, {100, 100}, backClicks);
    MakeButton("B", &canvas->GetObject(), {200, 0}, {100, 100}, frontClicks);
    EXPECT_TRUE(UiSystem::PressAt({440, 360}));
    EXPECT_TRUE(a->IsPressed());
    EXPECT_EQ(a->GetObject().GetComponent<Image>()->tint, a->pressedTint);
    // True here says that a held press was ended, not that it clicked: both counts stay 0.
    EXPECT_TRUE(UiSystem::ReleaseAt({840, 360}));  // slid off onto B
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(a->GetObject().GetComponent<Image>()->tint, a->normalTint);
    EXPECT_EQ(backClicks.count + frontClicks.count, 0);
    EXPECT_FALSE(UiSystem::ReleaseAt({840, 360}));  // nothing held any more
}

TEST_F(PointerDispatch, PointerDownTriggerFiresOnPressAndLabelsForwardToTheirControl) {
    Canvas* canvas = MakeCanvas("Canvas");
    // The centre lands on screen (640 + 400, 360 + 200) = (1040, 560), the point pressed
    // throughout this test.
    RectTransform* jump = MakeBox("Jump", &canvas->GetObject(), {400, -200}, {160, 160});
    jump->GetObject().AddComponent<Image>();
    auto* trigger = jump->GetObject().AddComponent<PointerDownTrigger>();
    int downs = 0, ups = 0;
    auto s1 = trigger->onPointerDown.Subscribe([&] { ++downs; });
    auto s2 = trigger->onPointerUp.Subscribe([&] { ++ups; });
    // An image child (an icon) is hit first; the press goes up to the trigger.
    RectTransform* icon = MakeBox("Icon", &jump->GetObject(), {}, {80, 80});
    icon->GetObject().AddComponent<Image>();
    // 7 is the pointer id; the hold is looked up by it and the release has to name the same one.
    EXPECT_TRUE(UiSystem::PressAt({1040, 560}, 7));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    EXPECT_TRUE(UiSystem::IsHeld(7));
    UiSystem::ReleaseAt({1040, 560}, 7);
    EXPECT_EQ(ups, 1);
    trigger->SetEnabled(false);
    // A tap includes a press, so downs staying at 1 shows that the disabled trigger no longer
    // fires.
    UiSystem::TapAt({1040, 560});
    EXPECT_EQ(downs, 1);
}

TEST_F(PointerDispatch, FingersAreTrackedApart) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* left = MakeButton("Left", &canvas->GetObject(), {-400, 0}, {200, 200}, backClicks);
    Button* right = MakeButton("Right", &canvas->GetObject(), {400, 0}, {200, 200}, frontClicks);
    UiSystem::PressAt({240, 360}, 1);
    UiSystem::PressAt({1040, 360}, 2);
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    // The finger that came second lifts first. With one shared press state, the press on Right
    // would have replaced the one on Left, and Left would not still be pressed.
    UiSystem::ReleaseAt({1040, 360}, 2);
    EXPECT_TRUE(left->IsPressed());
    EXPECT_EQ(frontClicks.count, 1);
    UiSystem::ReleaseAt({240, 360}, 1);
    EXPECT_EQ(backClicks.count, 1);
}

TEST_F(PointerDispatch, TapOnAWidgetSaysWhyItCannot) {
    Canvas* canvas = MakeCanvas("Canvas");
    Button* play = MakeButton("Play", &canvas->GetObject(), {0, 0}, {200, 80}, backClicks);
    auto* label = Object::Create("Label", &play->GetObject())->AddComponent<Text>();
    label->text = "Play";
    std::string why;
    EXPECT_TRUE(UiSystem::Tap(&play->GetObject(), &why)) << why;
    EXPECT_TRUE(UiSystem::Tap(&label->GetObject(), &why)) << why;  // its label taps the button
    EXPECT_EQ(backClicks.count, 2);

    // As a later sibling the popup lies over Play, and its 600x400 box contains the whole 200x80
    // button, leaving no part of it to tap.
    RectTransform* popup = MakeBox("Popup", &canvas->GetObject(), {0, 0}, {600, 400});
    popup->GetObject().AddComponent<Image>();
    EXPECT_FALSE(UiSystem::Tap(&play->GetObject(), &why));
    EXPECT_EQ(why, "Canvas/Play is covered by Canvas/Popup");
    // The popup, the interactable flag and the active flag are each put back before the next
    // obstacle, so one reason applies at a time and the exact message can be checked.
    popup->GetObject().SetActive(false);

    play->SetInteractable(false);
    EXPECT_FALSE(UiSystem::Tap(&play->GetObject(), &why));
    EXPECT_EQ(why, "Canvas/Play is not interactable");
    play->SetInteractable(true);

    play->GetObject().SetActive(false);
    EXPECT_FALSE(UiSystem::Tap(&play->GetObject(), &why));
    EXPECT_EQ(why, "Canvas/Play is inactive");
    play->GetObject().SetActive(true);

    // The centre moves to screen x 640 + 2000 = 2640, so the button spans 2540..2740, wholly past
    // the right edge at 1280.
    play->GetObject().GetComponent<RectTransform>()->anchoredPosition = {2000, 0};
    EXPECT_FALSE(UiSystem::Tap(&play->GetObject(), &why));
    EXPECT_EQ(why, "Canvas/Play is off screen");

    EXPECT_FALSE(UiSystem::Tap(nullptr, &why));
    EXPECT_EQ(why, "no such widget");
    // Still the two clicks from the start: no refused tap reached the button.
    EXPECT_EQ(backClicks.count, 2);
}

}  // namespace
