#include "actors/Icicle.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"

namespace {
constexpr float kWidth = 0.6f;
constexpr float kLength = 1.6f;
}  // namespace

Prefab FrostCloudPrefab() {
    return {"FrostCloud", [](Object& root) {
                ActorArt::Part(&root, "Cloud", "frost_cloud", {0.0f, 0.15f}, {2.0f, 0.8f},
                               {0.5f, 0.5f}, 5);
            }};
}

Prefab IciclePrefab(float groundY, int damage) {
    return {"Icicle", [groundY, damage](Object& root) {
                // Drawn hanging from the root, its tip kLength below.
                ActorArt::Part(&root, "Body", "icicle", {}, {kWidth, kLength}, {0.5f, 1.0f}, 4);
                auto* icicle = root.AddComponent<Icicle>();
                icicle->groundY = groundY;
                icicle->damage = damage;
                icicle->length = kLength;
                icicle->halfWidth = kWidth * 0.5f;
            }};
}
