#include <cmath>
#include <functional>
#include <map>

#include "actors/Parallex.h"
#include "content/level/LevelTemplates.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

// The planets' parallax scenery: a banded sky, far mountains and two rows of hills drawn as
// columns of solid colour (flat shapes cost the software renderer next to nothing, where a
// picture across the whole screen costs milliseconds), with a few pictures (sun, clouds).
// Each row repeats three times side by side, so it covers the view wherever the parallax has
// moved it.

namespace LevelTemplates {
namespace {
constexpr float kLength = 48.0f;  // one repeat of a row, world units
constexpr float kColumn = 0.64f;  // width of one column of a silhouette
constexpr float kPi = 3.14159265f;

struct Palette {
    const char* art;  // folder under data/levels/backgrounds
    Color skyTop, skyHorizon, mountains, snow, farHills, hills;
};

// Planets without scenery of their own get the green planet's shapes in their own colours.
const std::map<std::string, Palette>& Palettes() {
    static const std::map<std::string, Palette> palettes = {
        {"backgrounds/green_planet",
         {"green_planet", {0.16f, 0.44f, 0.72f, 1}, {0.85f, 0.95f, 0.90f, 1}, {0.50f, 0.65f, 0.79f, 1},
          {0.93f, 0.96f, 0.98f, 1}, {0.37f, 0.68f, 0.42f, 1}, {0.29f, 0.60f, 0.35f, 1}}},
        {"backgrounds/frozen_planet",
         {"green_planet", {0.20f, 0.32f, 0.58f, 1}, {0.86f, 0.92f, 0.98f, 1}, {0.62f, 0.70f, 0.84f, 1},
          {0.98f, 0.99f, 1.00f, 1}, {0.78f, 0.86f, 0.93f, 1}, {0.66f, 0.77f, 0.88f, 1}}},
        {"backgrounds/lava_planet",
         {"green_planet", {0.22f, 0.07f, 0.10f, 1}, {0.95f, 0.55f, 0.30f, 1}, {0.36f, 0.20f, 0.22f, 1},
          {0.98f, 0.62f, 0.22f, 1}, {0.45f, 0.23f, 0.18f, 1}, {0.33f, 0.16f, 0.14f, 1}}},
    };
    return palettes;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

SpriteRenderer* Solid(Object* parent, const std::string& name, Vec2 at, Vec2 size, Color color,
                      int order) {
    Object* o = Object::Create(name, parent);
    o->transform.localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->size = size;
    s->pivot = {0.5f, 0.0f};
    s->color = color;
    s->sortingOrder = order;
    return s;
}

SpriteRenderer* Picture(Object* parent, const std::string& file, Vec2 at, Vec2 size, int order) {
    SpriteRenderer* s = Solid(parent, "Picture", at, size, Color::White(), order);
    s->pivot = {0.5f, 0.5f};
    s->sprite = file;
    return s;
}

// One repeat of a silhouette: columns rising from baseY to baseY + height(x), with a cap of
// another colour where the height passes capFrom.
void Silhouette(Object* copy, const std::function<float(float)>& height, float baseY, Color color,
                float capFrom, Color cap, int order) {
    for (float x = -kLength * 0.5f + kColumn * 0.5f; x < kLength * 0.5f; x += kColumn) {
        const float h = height(x);
        if (h <= 0.05f) continue;
        Solid(copy, "Column", {x, baseY}, {kColumn + 0.02f, h}, color, order);
        if (h > capFrom) Solid(copy, "Cap", {x, baseY + capFrom}, {kColumn + 0.02f, h - capFrom}, cap, order + 1);
    }
}

// A row: the layer object carries the row's base band (whose width is the repeat length the
// parallax steps by) and three repeats of its silhouette.
Object* Row(Object* root, const std::string& name, float parallax, float baseY, float baseHeight,
            Color color, const std::function<void(Object*)>& fill, int order) {
    Object* layer = Object::Create(name, root);
    layer->transform.localPosition = {0.0f, baseY};
    auto* band = layer->AddComponent<SpriteRenderer>();
    band->size = {kLength, baseHeight};
    band->pivot = {0.5f, 1.0f};
    band->color = color;
    band->sortingOrder = order;
    for (int i = -1; i <= 1; ++i) {
        Object* copy = Object::Create(i == 0 ? "Repeat" : "Copy", layer);
        copy->transform.localPosition = {i * kLength, 0.0f};
        if (i != 0) {
            // The neighbours' base bands; the layer's own is on the layer.
            Solid(copy, "Band", {0.0f, -baseHeight}, {kLength, baseHeight}, color, order);
        }
        fill(copy);
    }
    layer->AddComponent<Parallex>()->parallexEffect = parallax;
    return layer;
}

float Peaks(float x) {
    // A range of sharp peaks that repeats every kLength.
    const float u = x / kLength * 2.0f * kPi;
    const float ridge = 1.8f + 0.9f * std::sin(u * 3.0f + 0.6f) + 0.6f * std::sin(u * 7.0f + 1.9f);
    const float peak = std::fabs(std::sin(u * 5.0f + 0.3f));
    return ridge + 2.2f * peak * peak;
}

float Rolling(float x, float height, float phase) {
    const float u = x / kLength * 2.0f * kPi;
    return height + 0.9f * std::sin(u * 2.0f + phase) + 0.5f * std::sin(u * 5.0f + phase * 2.0f);
}
}  // namespace

Prefab Background(const std::string& id) {
    auto it = Palettes().find(id);
    if (it == Palettes().end()) {
        Log::Error("No background is named \"" + id + "\"");
        return {};
    }
    const Palette p = it->second;
    return {"Background", [p](Object& root) {
                const std::string art = std::string("levels/backgrounds/") + p.art + "/";
                // The sky moves with the camera: the horizon colour below the ground line,
                // bands up to y 12, the top colour above, and the sun.
                Object* sky = Object::Create("sky", &root);
                sky->transform.localPosition = {0.0f, 12.0f};
                auto* top = sky->AddComponent<SpriteRenderer>();
                top->size = {kLength, 40.0f};
                top->pivot = {0.5f, 0.0f};
                top->color = p.skyTop;
                top->sortingOrder = -100;
                Solid(sky, "Below", {0.0f, -42.0f}, {kLength, 30.0f}, p.skyHorizon, -100);
                const int bands = 8;
                for (int i = 0; i < bands; ++i)
                    Solid(sky, "Band", {0.0f, -12.0f + 1.5f * i}, {kLength, 1.5f},
                          Mix(p.skyHorizon, p.skyTop, (i + 0.5f) / bands), -100);
                Picture(sky, art + "sun.svg", {7.5f, -5.8f}, {3.2f, 3.2f}, -99);
                sky->AddComponent<Parallex>()->parallexEffect = 1.0f;

                const Vec2 cloud{6.0f, 2.2f};
                Row(&root, "clouds", 0.9f, 8.4f, 0.1f, Color::Clear(), [&](Object* copy) {
                    Picture(copy, art + "cloud.svg", {-14.0f, -0.4f}, cloud * 0.85f, -95);
                    Picture(copy, art + "cloud.svg", {2.0f, 0.2f}, cloud, -95);
                    Picture(copy, art + "cloud.svg", {17.0f, -1.0f}, cloud * 0.7f, -95);
                }, -95);
                Row(&root, "mountains", 0.8f, 2.0f, 1.0f, p.mountains, [&p](Object* copy) {
                    Silhouette(copy, Peaks, 0.0f, p.mountains, 3.8f, p.snow, -90);
                }, -90);
                Row(&root, "farHills", 0.62f, 1.6f, 2.5f, p.farHills, [&p](Object* copy) {
                    Silhouette(copy, [](float x) { return Rolling(x, 1.6f, 0.4f); }, 0.0f, p.farHills, 99.0f,
                               p.farHills, -85);
                }, -85);
                Row(&root, "hills", 0.45f, 0.4f, 3.0f, p.hills, [&p](Object* copy) {
                    Silhouette(copy, [](float x) { return Rolling(x, 1.2f, 2.1f); }, 0.0f, p.hills, 99.0f,
                               p.hills, -80);
                }, -80);
            }};
}

}  // namespace LevelTemplates
