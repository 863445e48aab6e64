#include "actors/HeroFigure.h"
#include "actors/Player.h"
#include "actors/TweenAnimator.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {
// Heavier than the world's gravity so the jumps feel snappy rather than floaty.
constexpr float kHeroGravityScale = 3.5f;

void BuildHealthBar(Object& root) {
    Object* bar = Object::Create("HealthBar", &root);
    bar->transform.localPosition = {0.0f, 1.75f};
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.01f;
    bar->AddComponent<RectTransform>()->sizeDelta = {110.0f, 16.0f};

    Object* frame = Object::Create("Frame", bar);
    frame->AddComponent<RectTransform>()->Stretch();
    auto* frameImage = frame->AddComponent<Image>();
    frameImage->color = {0.04f, 0.05f, 0.08f, 0.9f};
    frameImage->raycastTarget = false;

    Object* green = Object::Create("Slider_Green", frame);
    auto* rt = green->AddComponent<RectTransform>();
    rt->Stretch();
    rt->sizeDelta = {-4.0f, -4.0f};
    auto* slider = green->AddComponent<Slider>();
    slider->interactable = false;
    slider->raycastTarget = false;
    slider->color = {0.45f, 0.08f, 0.1f, 1.0f};
    slider->fillColor = {0.3f, 0.9f, 0.4f, 1.0f};
    slider->SetValueWithoutNotify(1.0f);
}

/// The figure: hips ("Body") with the legs, the upper body with head, hair and the aiming arm.
Object* BuildFigure(Object& root) {
    Object* animation = Object::Create("Animation", &root);
    auto* animator = animation->AddComponent<TweenAnimator>();
    TweenAnimator::Clip hit;
    hit.duration = 0.25f;
    hit.startTint = {1.0f, 0.35f, 0.35f, 1.0f};
    hit.returnToRest = true;
    animator->AddClip("Hit", hit);

    Object* body = Object::Create("Body", animation);
    body->transform.localPosition = {0.0f, -0.15f};
    ActorArt::Part(body, "LegL", "hero_leg", {-0.2f, 0.05f}, {0.42f, 1.1f}, {0.5f, 0.95f}, 10);
    ActorArt::Part(body, "LegR", "hero_leg", {0.18f, 0.05f}, {0.42f, 1.1f}, {0.5f, 0.95f}, 12);
    Object* upper = &ActorArt::Part(body, "Upper", "hero_torso", {0.0f, -0.05f}, {1.0f, 1.15f},
                                    {0.5f, 0.12f}, 11)
                         ->GetObject();
    Object* head =
        &ActorArt::Part(upper, "Head", "hero_head", {0.05f, 1.3f}, {0.9f, 0.9f}, {0.5f, 0.5f}, 13)
             ->GetObject();
    ActorArt::Part(head, "Hair", "hero_hair", {-0.18f, 0.38f}, {0.6f, 0.38f}, {0.5f, 0.5f}, 14);
    Object* arm =
        &ActorArt::Part(upper, "ArmR", "hero_arm", {0.12f, 0.78f}, {0.8f, 0.29f}, {0.08f, 0.5f}, 16)
             ->GetObject();
    Object* gun = &ActorArt::Part(arm, "Firearm", "hero_gun", {0.62f, 0.02f}, {0.95f, 0.41f},
                                  {0.22f, 0.55f}, 15)
                       ->GetObject();
    Object* muzzle = Object::Create("FireTransform", gun);
    muzzle->transform.localPosition = {0.74f, 0.04f};

    animation->AddComponent<HeroFigure>();
    return arm;
}
}  // namespace

Prefab PlayerPrefab() {
    return {"Player", [](Object& root) {
                root.tag = "Player";
                root.layer = Layers::NameToLayer("Player");
                auto* body = root.AddComponent<Rigidbody2D>();
                body->SetFreezeRotation(true);
                body->SetGravityScale(kHeroGravityScale);
                auto* box = root.AddComponent<BoxCollider2D>();
                box->SetSize({1.1f, 2.5f});
                box->SetOffset({0.0f, 0.1f});
                // No grip on walls: the hero's speed is set every frame anyway.
                box->SetFriction(0.0f);

                BuildHealthBar(root);
                Object* arm = BuildFigure(root);

                auto* player = root.AddComponent<Player>();
                player->arm = arm;
                player->playerDamageSoundAudioClip = ActorArt::HeroHurtSound();
            }};
}
