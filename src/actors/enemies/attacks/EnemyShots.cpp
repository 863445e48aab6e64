#include "actors/enemies/attacks/EnemyShots.h"

#include <algorithm>
#include <cmath>

#include "actors/enemies/projectiles/MonsterProjectile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Game::Attacks {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kZeroLength = 1e-5f;

Object* Spawn(const Models::EnemyConfig& config, Vec2 at, const std::string& name) {
    if (!config.enemyProjectilePrefab) return nullptr;
    Object* copy = Object::Instantiate(config.enemyProjectilePrefab, nullptr, at);
    copy->name = name;
    return copy;
}

/// The straight kind, or nullptr (the copy is removed again with a warning).
Projectiles::MonsterProjectile* Straight(Object* copy) {
    if (!copy) return nullptr;
    auto* p = copy->GetComponent<Projectiles::MonsterProjectile>();
    if (!p) {
        Log::Warning(copy->name + ": this attack needs a straight projectile template");
        Object::Destroy(copy);
    }
    return p;
}
}  // namespace

Vec2 EnemyShots::MuzzlePoint(const Models::EnemyConfig& config, const Models::EnemyState& state) {
    if (SpriteRenderer* head = config.headRenderer.Get()) return head->Bounds().Center();
    return state.transform ? state.transform->Position() : Vec2{};
}

Vec2 EnemyShots::HeroCentre(const Models::EnemyState& state) {
    if (Rigidbody2D* body = state.playerRigidBody2D.Get()) return body->WorldCenterOfMass();
    return state.transform ? state.transform->Position() : Vec2{};
}

float EnemyShots::SignedAngle(Vec2 a, Vec2 b) {
    float lengths = a.Length() * b.Length();
    if (lengths < 1e-15f) return 0.0f;
    float c = std::clamp(Vec2::Dot(a, b) / lengths, -1.0f, 1.0f);
    float angle = std::acos(c) * kRadToDeg;
    return a.x * b.y - a.y * b.x >= 0.0f ? angle : -angle;
}

Object* EnemyShots::HorizontalShot(const Models::EnemyConfig& config,
                                   const Models::EnemyState& state, bool straightOnly) {
    Object* copy = Spawn(config, MuzzlePoint(config, state), "Simple horizontal shot projectile");
    if (!copy) return nullptr;
    Projectiles::BaseProjectile* p =
        straightOnly ? Straight(copy) : copy->GetComponent<Projectiles::BaseProjectile>();
    if (!p) {
        if (!straightOnly) Object::Destroy(copy);
        return nullptr;
    }
    p->LaunchProjectile({-state.direction, 0.0f}, config.projectileSpeed, config.enemyDamage,
                        -state.direction, 0.0f);
    return copy;
}

Object* EnemyShots::DirectedShot(const Models::EnemyConfig& config, const Models::EnemyState& state,
                                 const std::string& name, Vec2 direction) {
    Projectiles::MonsterProjectile* p = Straight(Spawn(config, MuzzlePoint(config, state), name));
    if (!p) return nullptr;
    const float length = direction.Length();
    Vec2 unit = length > kZeroLength ? direction / length : Vec2{};
    p->LaunchProjectile(unit, config.projectileSpeed, config.enemyDamage, 1.0f,
                        SignedAngle({1.0f, 0.0f}, direction));
    return &p->GetObject();
}

Object* EnemyShots::AimedShot(const Models::EnemyConfig& config, const Models::EnemyState& state,
                              Vec2 target) {
    return DirectedShot(config, state, "Shoot at target projectile",
                        target - MuzzlePoint(config, state));
}

}  // namespace Game::Attacks
