#include "actors/Player.h"
#include "actors/TweenAnimator.h"
#include "actors/firearm/CustomFirearm.h"
#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "content/looks/HeroFigure.h"
#include "looks/PlayerAppearance.h"
#include "platform/kit/Character.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace {
// Heavier than the world's gravity so the jumps feel snappy rather than floaty.

void BuildHealthBar(Object& root) {
    Object* bar = Object::Create("HealthBar", &root);
    // Large enough to read at a glance on a phone: 1.9 x 0.3 units with a light rim.
    bar->transform.localPosition = {0.0f, 1.75f};
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.01f;
    bar->AddComponent<RectTransform>()->sizeDelta = {190.0f, 30.0f};

    Object* frame = Object::Create("Frame", bar);
    frame->AddComponent<RectTransform>()->Stretch();
    auto* frameImage = frame->AddComponent<Image>();
    frameImage->color = {0.96f, 0.97f, 1.0f, 0.95f};
    frameImage->raycastTarget = false;

    Object* green = Object::Create("Slider_Green", frame);
    auto* rt = green->AddComponent<RectTransform>();
    rt->Stretch();
    rt->sizeDelta = {-6.0f, -6.0f};
    auto* slider = green->AddComponent<Slider>();
    slider->interactable = false;
    slider->raycastTarget = false;
    slider->color = {0.32f, 0.05f, 0.08f, 1.0f};
    slider->fillColor = {0.2f, 0.92f, 0.35f, 1.0f};
    slider->SetValueWithoutNotify(1.0f);
}

/// The figure: the kit character drawn from the player's looks, holding the equipped weapon
/// with its firearm; "Animation" (the kit's rig) also flashes red on a hit.
void BuildFigure(Object& root, Player& player) {
    BuildHeroFigure(root);
    auto* character = root.GetComponent<Character>();
    CustomFirearm* gun = AddHeroFirearm(*character);
    auto* appearance = root.GetComponent<PlayerAppearance>();
    appearance->customFirearm = gun;
    appearance->projectilePrefabs = [](const PrefabRef& ref) { return BulletPrefab(ref.id); };
    appearance->defaultProjectilePrefab = DefaultBulletPrefab();

    Object* animation = root.FindChild("Animation");
    auto* animator = animation->AddComponent<TweenAnimator>();
    TweenAnimator::Clip hit;
    hit.duration = 0.25f;
    hit.startTint = {1.0f, 0.35f, 0.35f, 1.0f};
    hit.returnToRest = true;
    animator->AddClip("Hit", hit);

    player.character = character;
    player.firearm = gun;
    player.arm = character->Arm();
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
                auto* player = root.AddComponent<Player>();
                BuildFigure(root, *player);
                player->playerDamageSoundAudioClip = ActorArt::HeroHurtSound();
                player->jumpSound = ActorArt::HeroJumpSound();
                player->deathSound = ActorArt::HeroDeathSound();
            }};
}
