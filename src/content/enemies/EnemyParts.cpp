/*
 * Assembles enemy templates from a look, which says how a kind is drawn, and a record, which says
 * how it behaves. AlienPrefab returns a template whose callback runs in a fixed order: root with
 * physics and controller, health bar, the look's own assembly, then the tuning. Tuning has to come
 * last because attacks name the part they leave from, and those parts exist only once the assembly
 * has returned them. FramedLook supplies the assembly for aliens drawn from single images, while
 * the small frame helpers are used by each kind to write its shared animation set.
 */
#include "content/enemies/EnemyParts.h"

#include "content/SpritePart.h"
#include "content/actors/ActorPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace EnemyParts {

namespace {
// Drawn above the terrain; markers sit just below their body.
constexpr int kBodyOrder = 10;
}  // namespace

// Joins without looking at the name: an empty one would give "sprites/enemies/.svg". Part, Frame
// and Tilt therefore test for empty art before calling it.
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
    // Lifts the box by half its height so that its lower edge rests on the origin: a height of 1.5
    // gives a centre at 0.75 and a span from 0 to 1.5.
    box->SetOffset({0.0f, triggerSize.y * 0.5f});
    box->SetTrigger(true);
    auto* controller = root.AddComponent<EnemyController>();
    // ApplyTuning later writes the config field by field and leaves this one alone, so the coin
    // survives the tuning.
    controller->enemyConfig.coinPrefab = CoinPrefab();
    return controller;
}

void HealthBar(Object& root, float height, float width) {
    Object* bar = Object::Create("HealthBar", &root);
    bar->transform.localPosition = {0.0f, height};
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = Canvas::RenderMode::WorldSpace;
    // The canvas counts 100 units to one world unit, which is why the width below is multiplied by
    // 100. A bar of width 1.2 becomes 120 units, drawn 1.2 wide, and the 14 units of height come
    // out as 0.14.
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
    // Starts full; the value is a fraction from 0 to 1.
    slider->SetValueWithoutNotify(1.0f);
}

// Empty art is passed on as an empty sprite name, not as a path. AssembleFramed relies on this for
// its muzzle marker.
SpriteRenderer* Part(Object* parent, const std::string& name, const std::string& art, Vec2 position,
                     Vec2 size, Vec2 pivot, int order) {
    return SpritePart(parent, name, art.empty() ? std::string() : Sprite(art), position, size,
                      pivot, order);
}

FrameAnimation::Frame Frame(const std::string& art, Vec2 offset, Vec2 scale) {
    return {art.empty() ? std::string() : Sprite(art), offset, scale, 0.0f};
}

FrameAnimation::Frame Tilt(const std::string& art, Vec2 offset, float degrees, Vec2 scale) {
    return {art.empty() ? std::string() : Sprite(art), offset, scale, degrees};
}

FrameAnimation Cycle(const std::string& name, float fps, bool loop,
                     std::initializer_list<FrameAnimation::Frame> frames) {
    FrameAnimation a;
    a.name = name;
    a.framesPerSecond = fps;
    a.loop = loop;
    a.frames.assign(frames.begin(), frames.end());
    // Only an exact zero on either axis is caught, and then both axes are reset: {1.2, 0} becomes
    // {1, 1}, not {1.2, 1}. The frame keeps its image, offset and tilt, and the number logged
    // counts from 0. Since scale is a reference, the assignment changes the stored frame.
    for (size_t i = 0; i < a.frames.size(); ++i) {
        Vec2& scale = a.frames[i].scale;
        if (scale.x != 0.0f && scale.y != 0.0f) continue;
        Log::Error("Animation \"" + name + "\" frame " + std::to_string(i) +
                   " has a zero scale; drawn at the rest size");
        scale = {1.0f, 1.0f};
    }
    return a;
}

// The set can be changed only while author runs. It is returned as a pointer to const, so one
// enemy cannot alter the frames the others are playing.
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

// The map keys must equal the partNames that FramedLook lists and the headRenderer names in the
// records. art.animations must be set, as it is called here for every enemy built.
PartsByName AssembleFramed(Object& root, const FramedArt& art, const AlienKindParameters& kind) {
    PartsByName parts;
    SpriteRenderer* body =
        Part(&root, "Body", art.body, {}, art.bodySize, art.bodyPivot, kBodyOrder);
    parts["Body"] = body;
    if (!art.muzzle.empty()) {
        // The marker only places the shots; it is never drawn.
        SpriteRenderer* muzzle =
            Part(&root, art.muzzle, "", art.muzzleAt, {0.2f, 0.2f}, {0.5f, 0.5f}, kBodyOrder - 1);
        muzzle->color = Color::Clear();
        parts[art.muzzle] = muzzle;
    }
    Animator* animator = MonsterAnimator(root, *body, art.animations());
    // Any value other than WalkAnimation starts the alien in Run. The "State" integer is the same
    // MonsterState number that indexes the animation set, so both must use the same enum.
    const bool walks =
        kind.movementAnimation == int(Game::Models::EnemyConfig::MovementAnimation::WalkAnimation);
    animator->SetInteger("State", int(walks ? MonsterState::Walk : MonsterState::Run));
    return parts;
}

namespace {
// The record stores its choices as plain integers that are cast to the enums here, so renumbering
// an enum changes what existing records mean. The name serves only the log message.
void ApplyTuning(EnemyController& enemy, const AlienKindParameters& kind, const PartsByName& parts,
                 const std::string& name) {
    using Game::Models::EnemyConfig;
    EnemyConfig& c = enemy.enemyConfig;
    c.speed = kind.speed;
    c.waitSecondsBetweenShots = kind.waitSecondsBetweenShots;
    c.movementType = static_cast<EnemyConfig::MovementType>(kind.movementType);
    c.movementAnimation = static_cast<EnemyConfig::MovementAnimation>(kind.movementAnimation);
    c.aimSpeed = kind.aimSpeed;
    c.timeFromLowToHighJump = kind.timeFromLowToHighJump;
    // Emptied first, so the list ends up with exactly the record's attacks, in the record's order.
    c.enemyAttacks.clear();
    for (const AlienAttackParameters& record : kind.enemyAttacks) {
        Game::Models::EnemyAttack a;
        a.attackType = static_cast<Game::Models::ShootingType>(record.attackType);
        // An attack without a projectile id keeps the default projectile of a fresh EnemyAttack.
        if (!record.attackProjectile.Empty())
            a.attackProjectile = EnemyProjectiles::ById(record.attackProjectile.id);
        a.projectileSpeed = record.projectileSpeed;
        a.halfArcProjectilesNum = record.halfArcProjectilesNum;
        // An unknown part name is logged, but the attack is still added, without a renderer from
        // this map.
        auto part = parts.find(record.headRenderer);
        if (part != parts.end())
            a.headRenderer = part->second;
        else
            Log::Error(name + ": attack part \"" + record.headRenderer + "\" is not drawn");
        c.enemyAttacks.push_back(a);
    }
}
}  // namespace

// The names are listed here without building anything, so they have to be kept in step with the
// map AssembleFramed fills: "Body" always, the muzzle only when it is named. The lambda keeps its
// own copy of art, which lets the look outlive the caller's argument.
AlienLook FramedLook(std::string name, Vec2 triggerSize, float barHeight, float barWidth,
                     FramedArt art) {
    std::vector<std::string> parts{"Body"};
    if (!art.muzzle.empty()) parts.push_back(art.muzzle);
    return AlienLook{std::move(name),
                     triggerSize,
                     barHeight,
                     barWidth,
                     std::move(parts),
                     [art](Object& root, EnemyController&, const AlienKindParameters& kind) {
                         return AssembleFramed(root, art, kind);
                     }};
}

// Look and kind are captured by value, so the template stays usable after the caller's objects are
// gone; a later change to the record does not reach templates already made. look.assemble must
// hold a function.
Prefab AlienPrefab(const AlienLook& look, const AlienKindParameters& kind) {
    return {look.name, [look, kind](Object& root) {
                EnemyController* enemy = Root(root, look.triggerSize);
                HealthBar(root, look.barHeight, look.barWidth);
                const PartsByName parts = look.assemble(root, *enemy, kind);
                ApplyTuning(*enemy, kind, parts, look.name);
            }};
}

}  // namespace EnemyParts
