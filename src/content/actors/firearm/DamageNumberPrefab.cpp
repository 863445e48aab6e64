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
                // White on a dark red rim: reads over sky, grass and aliens alike, and is
                // never taken for a coin's gold label.
                text->fontSize = 0.72f;
                text->bold = true;
                text->color = {1.0f, 0.98f, 0.95f, 1.0f};
                text->outline = {0.42f, 0.02f, 0.06f, 1.0f};
                text->outlineWidth = 0.09f;
                text->sortingOrder = kNumberOrder;
                root.AddComponent<DamageNumber>();
            }};
}
