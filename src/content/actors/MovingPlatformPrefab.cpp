#include "actors/MovingPlatform.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"

Prefab MovingPlatformPrefab() {
    return {"MovingPlatform", [](Object& root) {
                // On "Floor" so the hero stands and jumps on it as on the ground.
                root.layer = Layers::NameToLayer("Floor");
                auto* box = root.AddComponent<BoxCollider2D>();
                box->SetSize({3.0f, 0.45f});
                box->SetFriction(0.8f);
                ActorArt::Part(&root, "Deck", "platform", {0.0f, 0.22f}, {3.1f, 0.6f},
                               {0.5f, 0.95f}, 4);
                root.AddComponent<Game::Environment::MovingPlatform>();
            }};
}
