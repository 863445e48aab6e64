#include <cmath>
#include <map>

#include "actors/Parallex.h"
#include "content/level/LevelTemplates.h"
#include "content/level/SilhouetteRenderer.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

// The planets' parallax scenery: a shaded sky with the sun, clouds, far mountains with snow and
// two rows of hills, in the same flat vector style as the actors: smooth outlines in solid
// colour, traced once per zoom while the level loads and copied each frame, the small things
// pictures. Each row repeats every kLength units, so it covers the view wherever the parallax
// has moved it; the repeats share one set of traced pictures.

namespace LevelTemplates {
namespace {
constexpr float kLength = 48.0f;  // one repeat of a row, world units
constexpr float kStep = 0.05f;    // how finely an outline is sampled (straight in between)
constexpr float kPi = 3.14159265f;

struct Palette {
    const char* art;  // folder under data/levels/backgrounds
    Color skyTop, skyHorizon, mountains, snow, farHills, hills, cloud, cloudShade;
};

// Each planet has its own colours and sun; the shapes are shared.
const std::map<std::string, Palette>& Palettes() {
    static const std::map<std::string, Palette> palettes = {
        {"backgrounds/green_planet",
         {"green_planet",
          {0.22f, 0.52f, 0.82f, 1},
          {0.80f, 0.93f, 0.95f, 1},
          {0.50f, 0.64f, 0.80f, 1},
          {0.93f, 0.96f, 0.99f, 1},
          {0.42f, 0.72f, 0.47f, 1},
          {0.30f, 0.61f, 0.36f, 1},
          {1.00f, 1.00f, 1.00f, 1},
          {0.86f, 0.91f, 0.95f, 1}}},
        {"backgrounds/frozen_planet",
         {"frozen_planet",
          {0.20f, 0.32f, 0.58f, 1},
          {0.86f, 0.92f, 0.98f, 1},
          {0.62f, 0.70f, 0.84f, 1},
          {0.98f, 0.99f, 1.00f, 1},
          {0.78f, 0.86f, 0.93f, 1},
          {0.66f, 0.77f, 0.88f, 1},
          {1.00f, 1.00f, 1.00f, 1},
          {0.84f, 0.88f, 0.95f, 1}}},
        {"backgrounds/lava_planet",
         {"lava_planet",
          {0.22f, 0.07f, 0.10f, 1},
          {0.95f, 0.55f, 0.30f, 1},
          {0.36f, 0.20f, 0.22f, 1},
          {0.98f, 0.62f, 0.22f, 1},
          {0.45f, 0.23f, 0.18f, 1},
          {0.33f, 0.16f, 0.14f, 1},
          {0.55f, 0.45f, 0.45f, 1},
          {0.42f, 0.33f, 0.34f, 1}}},
    };
    return palettes;
}

// A layer that scrolls at `parallax`; its invisible sprite tells the parallax the repeat length.
Object* Layer(Object& root, const std::string& name, float y, float parallax) {
    Object* layer = Object::Create(name, &root);
    layer->transform.localPosition = {0.0f, y};
    auto* measure = layer->AddComponent<SpriteRenderer>();
    measure->size = {kLength, 0.1f};
    measure->color = Color::Clear();
    layer->AddComponent<Parallex>()->parallexEffect = parallax;
    return layer;
}

SilhouetteRenderer* Shapes(Object* layer, int order) {
    auto* shapes = layer->AddComponent<SilhouetteRenderer>();
    shapes->repeat = kLength;
    shapes->sortingOrder = order;
    return shapes;
}

void Picture(Object* parent, const std::string& file, Vec2 at, Vec2 size, int order) {
    Object* o = Object::Create("Picture", parent);
    o->transform.localPosition = at;
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = file;
    s->size = size;
    s->sortingOrder = order;
}

// Periodic in kLength, so the repeats meet without a seam.
float Peaks(float x) {
    const float u = x / kLength * 2.0f * kPi;
    const float ridge = 1.6f + 0.8f * std::sin(u * 3.0f + 0.6f) + 0.5f * std::sin(u * 7.0f + 1.9f);
    const float peak = 1.0f - std::fabs(std::sin(u * 4.0f + 0.3f));
    return ridge + 3.0f * peak * peak * peak;
}

float Rolling(float x, float height, float phase) {
    const float u = x / kLength * 2.0f * kPi;
    return height + 0.8f * std::sin(u * 2.0f + phase) + 0.45f * std::sin(u * 5.0f + phase * 2.0f);
}
}  // namespace

bool HasBackground(const std::string& id) {
    return Palettes().count(id) > 0;
}

Prefab Background(const std::string& id) {
    auto it = Palettes().find(id);
    if (it == Palettes().end()) {
        Log::Error("No background is named \"" + id + "\"");
        return {};
    }
    const Palette p = it->second;
    return {"Background", [p](Object& root) {
                const std::string art = std::string("levels/backgrounds/") + p.art + "/";
                // The sky moves with the camera: shaded from the horizon up to y 12, the top
                // colour above. Nothing below y 1.8 is ever seen past the hills and ground.
                Object* sky = Layer(root, "sky", 0.0f, 1.0f);
                SilhouetteRenderer* air = Shapes(sky, -100);
                air->repeat = 0.0f;
                air->AddGradient({-40.0f, 1.8f, 80.0f, 10.2f}, p.skyHorizon, p.skyTop);
                air->spans.push_back({{-40.0f, 12.0f, 80.0f, 30.0f}, p.skyTop});
                Picture(sky, art + "sun.svg", {7.5f, 6.4f}, {3.2f, 3.2f}, -99);

                // Clouds of three puffs each, in flat white with a greyer belly.
                Object* clouds = Layer(root, "clouds", 5.8f, 0.9f);
                SilhouetteRenderer* sky2 = Shapes(clouds, -95);
                const Vec2 puffs[] = {{-14.0f, -0.4f}, {2.0f, 0.2f}, {17.0f, -1.0f}};
                const float scales[] = {0.85f, 1.0f, 0.7f};
                for (int i = 0; i < 3; ++i) {
                    const Vec2 c = puffs[i];
                    const float k = scales[i];
                    sky2->AddEllipses({{c + Vec2{0.0f, -0.3f} * k, Vec2{2.6f, 0.45f} * k}},
                                      p.cloudShade);
                    sky2->AddEllipses({{c + Vec2{0.0f, 0.0f} * k, Vec2{2.8f, 0.6f} * k},
                                       {c + Vec2{-0.8f, 0.35f} * k, Vec2{1.1f, 0.8f} * k},
                                       {c + Vec2{0.7f, 0.55f} * k, Vec2{1.2f, 0.85f} * k}},
                                      p.cloud);
                }

                // Snow lies on the peaks above a line that wavers, as drifts do.
                Object* mountains = Layer(root, "mountains", 1.6f, 0.8f);
                SilhouetteRenderer* range = Shapes(mountains, -90);
                range->spans.push_back({{-kLength * 0.5f, -0.4f, kLength, 0.4f}, p.mountains});
                range->AddProfile(
                    -kLength * 0.5f, kLength * 0.5f, Peaks, 0.0f, kStep, p.mountains,
                    [](float x) {
                        const float u = x / kLength * 2.0f * kPi;
                        return 3.5f + 0.18f * std::sin(u * 23.0f) + 0.1f * std::sin(u * 41.0f);
                    },
                    p.snow);

                Object* farHills = Layer(root, "farHills", 1.2f, 0.62f);
                SilhouetteRenderer* far = Shapes(farHills, -85);
                far->spans.push_back({{-kLength * 0.5f, -1.0f, kLength, 1.0f}, p.farHills});
                far->AddProfile(
                    -kLength * 0.5f, kLength * 0.5f, [](float x) { return Rolling(x, 1.5f, 0.4f); },
                    0.0f, kStep, p.farHills);

                Object* hills = Layer(root, "hills", 0.3f, 0.45f);
                SilhouetteRenderer* near = Shapes(hills, -80);
                // Down past the view's bottom, so a pit never shows an empty sky below the hills.
                near->spans.push_back({{-kLength * 0.5f, -9.0f, kLength, 9.0f}, p.hills});
                near->AddProfile(
                    -kLength * 0.5f, kLength * 0.5f, [](float x) { return Rolling(x, 1.2f, 2.1f); },
                    0.0f, kStep, p.hills);
            }};
}

}  // namespace LevelTemplates
