#include "actors/Coin.h"
#include "actors/Spinner.h"
#include "actors/TweenAnimator.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/render/WorldText.h"

Prefab CoinPrefab() {
    return {"Coin", [](Object& root) {
                root.tag = "Loot";
                root.layer = Layers::NameToLayer("Loot");
                auto* animator = root.AddComponent<TweenAnimator>();
                TweenAnimator::Clip collected;
                collected.duration = 0.45f;
                collected.endScale = 1.6f;
                collected.endOffset = {0.0f, 1.4f};
                collected.endTint = {1.0f, 1.0f, 1.0f, 0.0f};
                animator->AddClip("Coincollected", collected);

                Object* container = Object::Create("container", &root);
                Object* image = &ActorArt::Part(container, "Coin_Image", "coin", {}, {0.9f, 0.9f},
                                                {0.5f, 0.5f}, 20)
                                     ->GetObject();
                image->tag = "Loot";
                image->layer = root.layer;
                auto* trigger = image->AddComponent<CircleCollider2D>();
                trigger->SetRadius(0.5f);
                trigger->SetTrigger(true);

                Object* glint = &ActorArt::Part(container, "Glint", "spark", {0.22f, 0.24f},
                                                {0.3f, 0.3f}, {0.5f, 0.5f}, 21)
                                     ->GetObject();
                glint->AddComponent<Spinner>()->degreesPerSecond = 120.0f;

                Object* value = Object::Create("Value", &root);
                value->transform.localPosition = {0.0f, 0.95f};
                auto* text = value->AddComponent<WorldText>();
                // Gold on a dark brown rim, so it reads on the green planet's grass.
                text->fontSize = 0.62f;
                text->bold = true;
                text->color = {1.0f, 0.84f, 0.18f, 1.0f};
                text->outline = {0.24f, 0.12f, 0.0f, 1.0f};
                text->outlineWidth = 0.09f;
                text->sortingOrder = 22;

                auto* coin = image->AddComponent<Coin>();
                coin->parentObject = &root;
                coin->coinValueText = text;
                coin->collectSound = ActorArt::CoinSound();
            }};
}
