/*
 * Builds the portal: a trigger box on the root, a still gate picture, and two swirls over it that
 * spin in opposite directions.
 */
#include "actors/Portal.h"
#include "actors/Spinner.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"

Prefab PortalPrefab() {
    return {"Portal", [](Object& root) {
                root.layer = Layers::NameToLayer("Trigger");
                auto* trigger = root.AddComponent<BoxCollider2D>();
                trigger->SetSize({1.6f, 3.0f});
                trigger->SetTrigger(true);
                ActorArt::Part(&root, "Gate", "portal", {}, {2.0f, 3.0f}, {0.5f, 0.5f}, 5);
                // The first pass makes a 1.5 unit swirl at order 6 turning at -70 degrees per
                // second; the second makes one of 0.9 units at order 7, in front, turning at 140.
                for (int i = 0; i < 2; ++i) {
                    Object* swirl =
                        &ActorArt::Part(&root, i == 0 ? "Swirl" : "SwirlInner", "portal_swirl", {},
                                        {1.5f - 0.6f * i, 1.5f - 0.6f * i}, {0.5f, 0.5f}, 6 + i)
                             ->GetObject();
                    swirl->AddComponent<Spinner>()->degreesPerSecond = i == 0 ? -70.0f : 140.0f;
                }
                root.AddComponent<Portal>()->portalSound = ActorArt::PortalSound();
            }};
}
