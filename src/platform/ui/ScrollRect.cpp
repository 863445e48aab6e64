/*
 * Scrolls a list by moving its content's anchoredPosition. Drags, wheel turns and Reveal each work
 * out an offset in canvas units and end in SetOffset, which clamps it, so the limits are applied
 * in one place. A drag is measured from the offset saved in OnPointerDown, so a press has to come
 * first.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace {
// Falls back to 1 so that OnDrag can divide by it without a canvas or with a scale of zero.
float Scale(const ScrollRect& s) {
    Canvas* c = s.GetObject().GetComponentInParent<Canvas>();
    float k = c ? c->ScaleFactor() : 1.0f;
    return k > 0.0f ? k : 1.0f;
}
}  // namespace

// A view 400 wide over content 1000 wide gives -600; content that fits gives 0 and so cannot move.
Vec2 ScrollRect::MinOffset() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Rect view = RectTransform::CanvasRectOf(GetObject());
    Rect box = c->CanvasRect();
    return {horizontal ? std::min(0.0f, view.w - box.w) : 0.0f,
            vertical ? std::min(0.0f, view.h - box.h) : 0.0f};
}

Vec2 ScrollRect::Offset() const {
    RectTransform* c = content.Get();
    return c ? c->anchoredPosition : Vec2{};
}

void ScrollRect::SetOffset(Vec2 offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 lo = MinOffset();
    if (horizontal) c->anchoredPosition.x = std::clamp(offset.x, lo.x, 0.0f);
    if (vertical) c->anchoredPosition.y = std::clamp(offset.y, lo.y, 0.0f);
}

void ScrollRect::ScrollBy(Vec2 delta) {
    SetOffset(Offset() + delta);
}

void ScrollRect::Reveal(const Object& item) {
    if (!content.Get()) return;
    Rect view = RectTransform::CanvasRectOf(GetObject());
    Rect r = RectTransform::CanvasRectOf(item);
    Vec2 d;
    // With a view from 0 to 400 and an item from 450 to 550, d.x is -150, which brings the item's
    // right edge to 400.
    if (horizontal) {
        if (r.x < view.x)
            d.x = view.x - r.x;
        else if (r.x + r.w > view.x + view.w)
            d.x = view.x + view.w - (r.x + r.w);
    }
    if (vertical) {
        if (r.y < view.y)
            d.y = view.y - r.y;
        else if (r.y + r.h > view.y + view.h)
            d.y = view.y + view.h - (r.y + r.h);
    }
    ScrollBy(d);
}

void ScrollRect::OnPointerDown(const PointerEvent& e) {
    // When the list takes a drag over from a button, this runs at that moment, while pressPosition
    // is still the first touch; the content then catches up with the pointer.
    dragStart_ = Offset();
    (void)e;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    const float k = Scale(*this);
    // Screen y grows downwards, canvas y upwards.
    Vec2 moved{(e.position.x - e.pressPosition.x) / k, -(e.position.y - e.pressPosition.y) / k};
    // Adds the whole way since the press to the starting offset, so clamping at an end builds up
    // no error.
    SetOffset(dragStart_ + Vec2{horizontal ? moved.x : 0.0f, vertical ? moved.y : 0.0f});
}

// The search starts at the object itself and passes over disabled scroll views.
ScrollRect* ScrollRect::Around(const Object& object) {
    for (const Object* o = &object; o; o = o->transform.Parent())
        if (auto* s = o->GetComponent<ScrollRect>(); s && s->IsActiveAndEnabled()) return s;
    return nullptr;
}

bool ScrollRect::ScrollAt(Vec2 p, Vec2 notches) {
    Object* target = UiSystem::PressTargetAt(p);
    ScrollRect* s = target ? Around(*target) : nullptr;
    if (!s) return false;
    // A vertical wheel scrolls a horizontal list sideways, as most mice only have that wheel.
    float along = notches.x != 0.0f ? notches.x : notches.y;
    if (s->horizontal) s->ScrollBy({along * s->wheelStep, 0.0f});
    if (s->vertical) s->ScrollBy({0.0f, notches.y * s->wheelStep});
    return true;
}
