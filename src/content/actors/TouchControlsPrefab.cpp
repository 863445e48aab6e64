/*
 * Lays out the on-screen controls on one canvas: a touch area with a joystick at the lower left, a
 * jump button at the lower right and a pause button at the upper right. Corner pins a fixed-size
 * piece to one point of its parent, and Picture gives it an image and decides whether it takes
 * touches.
 */
#include "actors/CustomFloatingJoystick.h"
#include "actors/JumpButton.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr float kRestAlpha = 0.5f;

// Both anchors share one point, so the size is absolute and the position is an offset from that
// point: anchor {1, 0} with {-170, 170} lies 170 left of and 170 above the lower right corner.
RectTransform* Corner(Object* o, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Image* Picture(Object* o, const std::string& art, Color color, bool hittable) {
    auto* img = o->AddComponent<Image>();
    img->sprite = art.empty() ? std::string() : ActorArt::Sprite(art);
    img->color = color;
    img->raycastTarget = hittable;
    return img;
}

void BuildJoystick(Object& root) {
    // The touch area: the lower left of the screen, invisible but hittable.
    Object* area = Object::Create("Joystick", &root);
    auto* art = area->AddComponent<RectTransform>();
    art->anchorMin = {0.0f, 0.0f};
    art->anchorMax = {0.45f, 0.7f};
    // With the anchors apart, this size is added to the span between them, so zero keeps the area
    // at exactly 45% by 70% of its parent.
    art->sizeDelta = {0.0f, 0.0f};
    Picture(area, "", Color::Clear(), true);

    Object* ring = Object::Create("Background", area);
    RectTransform* ringRt = Corner(ring, {0.0f, 0.0f}, {210.0f, 190.0f}, {220.0f, 220.0f});
    Picture(ring, "joystick_ring", Color::White(), false);
    // The knob is a child of the ring and so moves with it. Neither is hittable, which leaves the
    // touches to the area behind them.
    Object* knob = Object::Create("Handle", ring);
    RectTransform* knobRt = Corner(knob, {0.5f, 0.5f}, {}, {110.0f, 110.0f});
    Picture(knob, "joystick_knob", Color::White(), false);

    auto* stick = area->AddComponent<CustomFloatingJoystick>();
    stick->background = ringRt;
    stick->handle = knobRt;
    stick->axisOptions = Joystick::AxisOptions::Horizontal;
}
}  // namespace

Prefab TouchControlsPrefab() {
    return {
        "TouchControls", [](Object& root) {
            auto* canvas = root.AddComponent<Canvas>();
            canvas->sortingOrder = 10;
            BuildJoystick(root);

            Object* jump = Object::Create("JumpButton", &root);
            Corner(jump, {1.0f, 0.0f}, {-170.0f, 170.0f}, {190.0f, 190.0f});
            Image* jumpImage = Picture(jump, "jump_button", {1.0f, 1.0f, 1.0f, kRestAlpha}, true);
            jump->AddComponent<PointerDownTrigger>();
            jump->AddComponent<JumpButton>()->image = jumpImage;

            Object* pause = Object::Create("PauseButton", &root);
            Corner(pause, {1.0f, 1.0f}, {-70.0f, -70.0f}, {96.0f, 96.0f});
            Picture(pause, "pause_button", Color::White(), true);
            pause->AddComponent<Button>();
        }};
}
