#include "actors/HealItem.h"
#include "actors/TweenAnimator.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"

Prefab HealBoxPrefab() {
    return {"HealBox", [](Object& root) {
                root.tag = "Loot";
                root.layer = Layers::NameToLayer("Loot");
                Object* large = &ActorArt::Part(&root, "Large_Healing", "heal_box", {},
                                                {1.15f, 1.0f}, {0.5f, 0.5f}, 20)
                                     ->GetObject();
                large->tag = "Loot";
                large->layer = root.layer;
                auto* trigger = large->AddComponent<BoxCollider2D>();
                trigger->SetSize({1.15f, 1.0f});
                trigger->SetTrigger(true);

                auto* animator = large->AddComponent<TweenAnimator>();
                TweenAnimator::Clip disappear;
                disappear.duration = 0.4f;
                disappear.endScale = 0.2f;
                disappear.endOffset = {0.0f, 0.6f};
                disappear.endTint = {0.6f, 1.0f, 0.6f, 0.0f};
                animator->AddClip("Disappear", disappear);

                auto* item = large->AddComponent<HealItem>();
                item->parentObject = &root;
                item->animator = animator;
                item->healSound = ActorArt::HealSound();
            }};
}
