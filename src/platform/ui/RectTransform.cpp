/*
 * Works out a widget's box from its parent's. CanvasRectOf climbs the parents until it meets a
 * canvas, then applies RectIn at each level on the way back. Nothing is cached, so a call sees the
 * current anchors at the price of a climb.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {};
    sizeDelta = {};
}

Rect RectTransform::RectIn(const Rect& p) const {
    Vec2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    // With a parent 400 wide at x 0, anchors 0.25 and 0.75, sizeDelta 20 and pivot 0.5, the width
    // is 220 and ref 200, so the box runs from 90 to 310.
    Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    Vec2 at = ref + anchoredPosition;
    return {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::CanvasRectOf(const Object& o) {
    if (auto* c = o.GetComponent<Canvas>()) return c->RootRect();
    Object* parent = o.transform.Parent();
    if (!parent) return {};
    Rect p = CanvasRectOf(*parent);
    if (auto* rt = o.GetComponent<RectTransform>()) return rt->RectIn(p);
    return p;
}

Rect RectTransform::CanvasRect() const {
    return CanvasRectOf(GetObject());
}

Rect RectTransform::ScreenRect() const {
    Canvas* c = GetCanvas();
    return c ? c->ToScreen(CanvasRect()) : Rect{};
}

// Solves RectIn's sum of ref and anchoredPosition for the latter, so ref must be worked out the
// same way in both.
void RectTransform::SetPivotPosition(Vec2 canvasPoint) {
    Object* parent = GetObject().transform.Parent();
    Rect p = parent ? CanvasRectOf(*parent) : Rect{};
    Vec2 aMin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 aMax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    Vec2 ref{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    anchoredPosition = canvasPoint - ref;
}

Canvas* RectTransform::GetCanvas() const {
    return GetObject().GetComponentInParent<Canvas>();
}
