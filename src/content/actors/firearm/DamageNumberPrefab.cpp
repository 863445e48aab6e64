#include "actors/firearm/DamageNumber.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "platform/render/WorldText.h"

namespace {
// Above every actor and effect, below the UI.
constexpr int kNumberOrder = 200;
}  // namespace

Prefab DamageNumberPrefab() {
    return {"HitPoints", [](Object& root) {
                auto* text = root.AddComponent<WorldText>();
                text->fontSize = 0.5f;
                text->bold = true;
                text->color = {1.0f, 0.92f, 0.45f, 1.0f};
                text->sortingOrder = kNumberOrder;
                root.AddComponent<DamageNumber>();
            }};
}
