/*
 * Converts between canvas units (y up) and screen pixels (y down), and keeps a registry that each
 * canvas joins on construction and leaves on destruction. In screen space one scale factor drives
 * size and conversion; in world space points go through the world origin and the main camera.
 * Nothing is cached, so a change of screen, camera or transform shows in the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<Canvas*>& Registry() {
    // Built on first use, so the list exists before the first canvas registers, whatever the order
    // of static initialisation.
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}
Canvas::~Canvas() {
    std::erase(Registry(), this);
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    Scene* s = GetObject().GetScene();
    if (!s || !s->IsLive()) return false;
    return renderMode == RenderMode::ScreenSpace || Camera::Main() != nullptr;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = Camera::Main();
        return cam ? WorldPerUnit() * cam->PixelsPerUnit() : 0.0f;
    }
    float rw = std::max(1.0f, referenceResolution.x), rh = std::max(1.0f, referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space makes 0.5 treat "twice as wide" and "half as tall" alike.
    float lw = std::log2(Screen::Width() / rw), lh = std::log2(Screen::Height() / rh);
    // With a 1280x720 reference on a 2560x720 screen, lw is 1 and lh is 0, so a match of 0.5 gives
    // 2^0.5, about 1.41; a match of 0 gives 2 and a match of 1 gives 1.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::Size() const {
    if (renderMode == RenderMode::WorldSpace) {
        if (auto* rt = GetObject().GetComponent<RectTransform>()) return rt->sizeDelta;
        return referenceResolution;
    }
    float s = ScaleFactor();
    return {Screen::Width() / s, Screen::Height() / s};
}

float Canvas::WorldPerUnit() const {
    Vec2 sc = GetTransform().LossyScale();
    // Counter-scaled bars under mirrored actors must not mirror: only the magnitude counts.
    return worldUnitsPerUnit * std::fabs(sc.x);
}

Vec2 Canvas::WorldOrigin() const {
    Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = GetObject().GetComponent<RectTransform>()) pivot = rt->pivot;
    Vec2 size = Size();
    float k = WorldPerUnit();
    Vec2 p = GetTransform().Position();
    // Steps back from the pivot to the bottom-left corner: with pivot 0.5, width 200 and 0.01
    // world units per unit, the origin lies 1 world unit left of the position.
    return {p.x - pivot.x * size.x * k, p.y - pivot.y * size.y * k};
}

Vec2 Canvas::ToScreen(Vec2 c) const {
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = Camera::Main();
        // Without a camera the point goes far off the screen.
        if (!cam) return {-1e6f, -1e6f};
        float k = WorldPerUnit();
        Vec2 o = WorldOrigin();
        return cam->WorldToScreen({o.x + c.x * k, o.y + c.y * k});
    }
    float s = ScaleFactor();
    return {c.x * s, Screen::Height() - c.y * s};
}

Rect Canvas::ToScreen(const Rect& r) const {
    // The upper edge in canvas units becomes the smaller y on screen, so converting these two
    // corners keeps the height positive.
    Vec2 topLeft = ToScreen(Vec2{r.x, r.y + r.h});
    Vec2 bottomRight = ToScreen(Vec2{r.x + r.w, r.y});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    if (renderMode == RenderMode::WorldSpace) {
        Camera* cam = Camera::Main();
        float k = WorldPerUnit();
        // A zero x scale makes k zero, which would divide by zero below.
        if (!cam || k <= 0.0f) return {};
        Vec2 w = cam->ScreenToWorld(p);
        Vec2 o = WorldOrigin();
        return {(w.x - o.x) / k, (w.y - o.y) / k};
    }
    float s = ScaleFactor();
    return {p.x / s, (Screen::Height() - p.y) / s};
}
