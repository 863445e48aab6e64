/*
 * Finds the camera to draw with and converts between world units and screen pixels. Cameras list
 * themselves on construction and leave on destruction, and Main searches that list. Both
 * conversions share PixelsPerUnit and the camera's position, so each undoes the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"

namespace {
// Built on first use, so it exists before the first camera registers.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    Scene* active = SceneManager::ActiveScene();
    Camera* fallback = nullptr;
    for (Camera* c : Cameras()) {
        if (!c->IsActiveAndEnabled()) continue;
        Scene* s = c->GetObject().GetScene();
        if (!s || !s->IsLive()) continue;
        if (s == active) return c;
        // Kept only in case no later camera belongs to the active scene.
        if (!fallback) fallback = c;
    }
    return fallback;
}

Vec2 Camera::Position() const {
    return GetTransform().Position();
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}

float Camera::Aspect() const {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

float Camera::PixelsPerUnit() const {
    // The floor prevents a division by zero; a negative or NaN size ends up here too.
    float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
    return static_cast<float>(Screen::Height()) / (2.0f * size);
}

Rect Camera::ViewRect() const {
    Vec2 c = Position();
    float w = ViewWidth(), h = ViewHeight();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    Vec2 c = Position();
    float ppu = PixelsPerUnit();
    // y is flipped: with size 5 and height 720 a unit is 72 pixels, so a point one unit above the
    // centre lands at y 288.
    return {(world.x - c.x) * ppu + Screen::Width() * 0.5f,
            Screen::Height() * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Vec2 c = Position();
    float ppu = PixelsPerUnit();
    return {c.x + (screen.x - Screen::Width() * 0.5f) / ppu,
            c.y + (Screen::Height() * 0.5f - screen.y) / ppu};
}
