#include "content/enemies/EnemyParts.h"

#include "content/SpritePart.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace EnemyParts {

std::string Sprite(const std::string& name) {
    return std::string(kFolder) + name + ".svg";
}

EnemyController* Root(Object& root, Vec2 triggerSize) {
    root.tag = "Enemy";
    root.layer = Layers::NameToLayer("Enemy");
    // Enemies move by their transform and only touch the hero and its bullets: a kinematic
    // trigger on the fast path, which a level of hundreds of aliens needs.
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetType(Rigidbody2D::BodyType::Kinematic);
    body->SetFastTrigger(true);
    auto* box = root.AddComponent<BoxCollider2D>();
    box->SetSize(triggerSize);
    box->SetOffset({0.0f, triggerSize.y * 0.5f});
    box->SetTrigger(true);
    auto* controller = root.AddComponent<EnemyController>();
    controller->enemyConfig.coinPrefab = CoinPrefab();
    return controller;
}

void HealthBar(Object& root, float height, float width) {
    Object* bar = Object::Create("HealthBar", &root);
    bar->transform.localPosition = {0.0f, height};
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.01f;
    bar->AddComponent<RectTransform>()->sizeDelta = {width * 100.0f, 14.0f};
    // The frame and the slider take the bar's whole box; the slider draws its own
    // background, so a level full of enemies carries as few UI parts as it can.
    Object* frame = Object::Create("Frame", bar);
    Object* green = Object::Create("Slider_Green", frame);
    auto* slider = green->AddComponent<Slider>();
    slider->interactable = false;
    slider->raycastTarget = false;
    slider->color = {0.3f, 0.05f, 0.07f, 0.95f};
    slider->fillColor = {0.95f, 0.3f, 0.25f, 1.0f};
    slider->SetValueWithoutNotify(1.0f);
}

SpriteRenderer* Part(Object* parent, const std::string& name, const std::string& art, Vec2 position,
                     Vec2 size, Vec2 pivot, int order) {
    return SpritePart(parent, name, art.empty() ? std::string() : Sprite(art), position, size,
                      pivot, order);
}

FrameAnimation::Frame Frame(const std::string& art, Vec2 offset, Vec2 scale, float rotation) {
    return {art.empty() ? std::string() : Sprite(art), offset, scale, rotation};
}

FrameAnimation Cycle(const std::string& name, float fps, bool loop,
                     std::initializer_list<FrameAnimation::Frame> frames) {
    FrameAnimation a;
    a.name = name;
    a.framesPerSecond = fps;
    a.loop = loop;
    a.frames.assign(frames.begin(), frames.end());
    return a;
}

std::shared_ptr<const Animator::AnimationSet> AnimationSetOf(
    const std::function<void(Animator::AnimationSet&)>& author) {
    auto set = std::make_shared<Animator::AnimationSet>();
    author(*set);
    return set;
}

Animator* MonsterAnimator(Object& root, SpriteRenderer& body,
                          std::shared_ptr<const Animator::AnimationSet> animations) {
    auto* animator = root.AddComponent<Animator>();
    animator->target = &body;
    animator->ShareAnimations(std::move(animations));
    return animator;
}

Game::Models::EnemyAttack Attack(Game::Models::ShootingType type, const Prefab& projectile,
                                 float speed, SpriteRenderer* head, int halfArcProjectiles) {
    Game::Models::EnemyAttack a;
    a.attackType = type;
    a.attackProjectile = projectile;
    a.projectileSpeed = speed;
    a.halfArcProjectilesNum = halfArcProjectiles;
    a.headRenderer = head;
    return a;
}

}  // namespace EnemyParts
