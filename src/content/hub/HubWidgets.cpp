/*
 * Builds small pieces of interface from the UiFactory parts: buttons, amount displays, two
 * full-screen covers and the tutorial finger. Each function creates its objects under the given
 * parent and returns the piece the caller needs to keep. The covers and the finger start switched
 * off, and it is up to the caller to show them.
 */
#include "content/hub/HubWidgets.h"

#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/FingerPointer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace HubWidgets {

Button* Control(Object* parent, const std::string& name, const std::string& label, Vec2 pos,
                Vec2 size, Color color, float fontSize, std::function<void()> action) {
    Button* b = ButtonWithLabel(parent, name, label, pos, size, color, fontSize);
    b->GetObject().AddComponent<Focusable>();
    ClickAction::Bind(*b, std::move(action));
    return b;
}

// The icon covers x -78 to -38 and the text starts at -33, leaving a gap of 5. Left alignment
// keeps that gap as the number grows.
Text* Amount(Object* parent, const std::string& name, const std::string& icon, Vec2 pos,
             Color color) {
    Image* bg = Panel(parent, name, pos, {170, 56}, Color{0.04f, 0.05f, 0.10f, 0.85f});
    Object* o = &bg->GetObject();
    Panel(o, "Icon", {-58, 0}, {40, 40}, Color::White(), icon);
    return Label(o, "Amount", "0", 30, {22, 0}, {110, 50}, color, true, TextAlign::MiddleLeft);
}

// Writes through text and bar without a check, so both must point to real variables.
Object* LoadingGroup(Object* canvas, Text** text, Slider** bar) {
    Image* cover = Panel(canvas, "LoadingGroup", {0, 0}, {0, 0}, kNight);
    // The panel is made with size zero; Stretch() is what makes it fill the canvas.
    cover->GetObject().GetComponent<RectTransform>()->Stretch();
    Object* o = &cover->GetObject();
    Label(o, "Title", "ORBIT RAID", 64, {0, 90}, {900, 90}, kAccent, true);
    *text = Label(o, "LoadingText", "Loading...0", 34, {0, -10}, {600, 60}, kText, true);
    *bar = Bar(o, "LoadingSlider", {0, -70}, {520, 26}, kAccent);
    o->SetActive(false);
    return o;
}

Object* AdLoadingPanel(Object* canvas) {
    Image* shade = Panel(canvas, "LoadingGeneral", {0, 0}, {0, 0}, Color{0, 0, 0, 0.75f});
    shade->GetObject().GetComponent<RectTransform>()->Stretch();
    Label(&shade->GetObject(), "Text", "Loading ad...", 40, {0, 0}, {700, 80}, kText, true);
    shade->GetObject().SetActive(false);
    return &shade->GetObject();
}

Object* Finger(Object* canvas, bool animateOnStart) {
    Object* f = Box(canvas, "TutorialFinger", {0, 0}, {90, 90});
    auto* pointer = f->AddComponent<FingerPointer>();
    Object* hand = Box(f, "Hand", {0, 0}, {90, 90});
    // The arrow's tip sits on the rectangle's centre, its body above.
    Panel(hand, "Arrow", {0, 62}, {60, 80}, Color::White(), "sprites/hub/finger.svg");
    Image* ring = Panel(hand, "Ring", {0, 0}, {70, 70}, kAccent, "sprites/hub/ring.svg");
    ring->raycastTarget = false;
    // No picture of the finger may take presses, or it would block the very control it points at.
    for (Image* i : hand->GetComponentsInChildren<Image>()) i->raycastTarget = false;
    // The pointer is given the inner hand, which leaves the outer rectangle free for the screen to
    // place.
    pointer->hand = hand->GetComponent<RectTransform>();
    if (animateOnStart) pointer->SetTrigger("AnimateFinger");
    f->SetActive(false);
    return f;
}

}  // namespace HubWidgets
