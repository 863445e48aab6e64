#include <map>

#include "actors/Parallex.h"
#include "content/level/LevelTemplates.h"
#include "platform/engine/Log.h"
#include "platform/render/SpriteRenderer.h"

// The planets' parallax scenery. Each layer is one picture repeated three times side by side,
// wide enough that the row covers the view wherever the parallax has moved it.

namespace LevelTemplates {
namespace {
struct Layer {
    const char* file;
    Vec2 size;        // world units
    float centreY;    // world y of the picture's centre
    float parallax;   // 1 moves with the camera, 0 with the world
    int order;
};

// Far to near. The ground line sits at y 0 and the camera rests at y 2.5.
const Layer kLayers[] = {
    {"sky.svg", {64.0f, 36.0f}, 3.0f, 1.0f, -100},
    {"clouds.svg", {48.0f, 9.0f}, 10.5f, 0.9f, -95},
    {"mountains.svg", {48.0f, 15.0f}, 4.5f, 0.8f, -90},
    {"hills.svg", {48.0f, 12.6f}, 2.2f, 0.55f, -80},
};

struct Look {
    const char* art;  // folder under data/levels/backgrounds
    Color tint;
};

// Planets without scenery of their own borrow the green planet's under a tint of theirs.
const std::map<std::string, Look>& Looks() {
    static const std::map<std::string, Look> looks = {
        {"backgrounds/green_planet", {"green_planet", Color::White()}},
        {"backgrounds/frozen_planet", {"green_planet", {0.78f, 0.9f, 1.0f, 1.0f}}},
        {"backgrounds/lava_planet", {"green_planet", {1.0f, 0.62f, 0.5f, 1.0f}}},
    };
    return looks;
}
}  // namespace

Prefab Background(const std::string& id) {
    auto it = Looks().find(id);
    if (it == Looks().end()) {
        Log::Error("No background is named \"" + id + "\"");
        return {};
    }
    const Look look = it->second;
    return {"Background", [look](Object& root) {
                const std::string folder = std::string("levels/backgrounds/") + look.art + "/";
                for (const Layer& l : kLayers) {
                    Object* layer = Object::Create(std::string(l.file).substr(0, std::string(l.file).find('.')), &root);
                    layer->transform.localPosition = {0.0f, l.centreY};
                    for (int copy = -1; copy <= 1; ++copy) {
                        // The centre copy sits on the layer itself: its width is the layer's length.
                        Object* holder = copy == 0 ? layer : Object::Create("Copy", layer);
                        if (copy != 0) holder->transform.localPosition = {copy * l.size.x, 0.0f};
                        auto* sprite = holder->AddComponent<SpriteRenderer>();
                        sprite->sprite = folder + l.file;
                        sprite->size = l.size;
                        sprite->color = look.tint;
                        sprite->sortingOrder = l.order;
                    }
                    layer->AddComponent<Parallex>()->parallexEffect = l.parallax;
                }
            }};
}

}  // namespace LevelTemplates
