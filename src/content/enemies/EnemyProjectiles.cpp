/*
 * Builds the templates of everything the enemies shoot and finds them by id. Each template runs
 * Body for the parts all shots share, then adds one behaviour: MonsterProjectile for straight
 * shots or BoomerangProjectile for spinning ones. The named functions only choose art, size,
 * trigger radius and hit effect. Alien records reach them through ById, so a new projectile also
 * needs an entry in the Registry table.
 */
#include "content/enemies/EnemyProjectiles.h"

#include <map>

#include "actors/ParticleEffectsLibrary.h"
#include "actors/enemies/projectiles/BoomerangProjectile.h"
#include "actors/enemies/projectiles/MonsterProjectile.h"
#include "content/enemies/EnemyParts.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace EnemyProjectiles {

namespace {
// Higher than the enemies' body order of 10, so a shot is drawn over the alien it leaves.
constexpr int kProjectileOrder = 25;
// The hero's hit sparks of the effects library.
constexpr int kSparks = ParticleEffectIds::kHitSparks;

// Size affects only the picture and radius only the trigger, so the two have to be matched by hand
// for each shot.
void Body(Object& root, const std::string& art, Vec2 size, float radius) {
    root.tag = "EnemyProjectile";
    root.layer = Layers::NameToLayer("EnemyProjectile");
    auto* body = root.AddComponent<Rigidbody2D>();
    body->SetFastTrigger(true);
    // Without this, gravity would bend the path of the shot.
    body->SetGravityScale(0.0f);
    auto* trigger = root.AddComponent<CircleCollider2D>();
    trigger->SetRadius(radius);
    trigger->SetTrigger(true);
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->sprite = EnemyParts::Sprite(art);
    sprite->size = size;
    sprite->sortingOrder = kProjectileOrder;
}
}  // namespace

// The lambda copies its values because it runs later, when the strings made from the caller's
// literals no longer exist.
Prefab Straight(const std::string& name, const std::string& art, Vec2 size, float radius,
                int explosionId) {
    return {name, [art, size, radius, explosionId](Object& root) {
                Body(root, art, size, radius);
                auto* p = root.AddComponent<Game::Projectiles::MonsterProjectile>();
                p->inheritSize = true;
                p->explosionAnimationId = explosionId;
            }};
}

Prefab Boomerang() {
    return Spinning("Boomerang", "boomerang", {0.9f, 0.9f}, 0.35f);
}

Prefab Spinning(const std::string& name, const std::string& art, Vec2 size, float radius) {
    return {name, [art, size, radius](Object& root) {
                Body(root, art, size, radius);
                root.AddComponent<Game::Projectiles::BoomerangProjectile>();
            }};
}

// The 0 means no particle effect on a hit, as for Bubble and Snowball; the other straight shots
// pass kSparks.
Prefab SlimeSpit() {
    return Straight("SlimeSpit", "glorp_spit", {0.5f, 0.5f}, 0.22f, 0);
}
Prefab Bubble() {
    return Straight("Bubble", "hopper_bubble", {0.55f, 0.55f}, 0.25f, 0);
}
// The radius follows the short side: 0.18 gives a trigger 0.36 across inside a picture 0.8 long
// and 0.4 high, so the tips of the bolt do not hit.
Prefab PlasmaBolt() {
    return Straight("PlasmaBolt", "plasma_bolt", {0.8f, 0.4f}, 0.18f, kSparks);
}
Prefab SkullOrb() {
    return Straight("SkullOrb", "skull_orb", {0.7f, 0.7f}, 0.3f, kSparks);
}

Prefab IceShard() {
    return Straight("IceShard", "ice_shard", {0.8f, 0.4f}, 0.18f, kSparks);
}
Prefab Snowball() {
    return Straight("Snowball", "snowball", {0.55f, 0.55f}, 0.25f, 0);
}
Prefab Ember() {
    return Straight("Ember", "ember", {0.7f, 0.5f}, 0.2f, kSparks);
}
Prefab FrostOrb() {
    return Straight("FrostOrb", "frost_orb", {0.75f, 0.75f}, 0.32f, kSparks);
}
// The trigger is 0.66 across in a picture of 0.85, leaving a rim of nearly 0.1 that does not hit.
Prefab SlagDisc() {
    return Spinning("SlagDisc", "slag_disc", {0.85f, 0.85f}, 0.33f);
}
Prefab MagmaOrb() {
    return Straight("MagmaOrb", "magma_orb", {0.8f, 0.8f}, 0.34f, kSparks);
}

namespace {
// Stores the functions, so each ById call makes a fresh template.
const std::map<std::string, Prefab (*)()>& Registry() {
    static const std::map<std::string, Prefab (*)()> table{
        {"projectiles/slime_spit", &SlimeSpit},   {"projectiles/bubble", &Bubble},
        {"projectiles/plasma_bolt", &PlasmaBolt}, {"projectiles/skull_orb", &SkullOrb},
        {"projectiles/boomerang", &Boomerang},    {"projectiles/ice_shard", &IceShard},
        {"projectiles/snowball", &Snowball},      {"projectiles/ember", &Ember},
        {"projectiles/frost_orb", &FrostOrb},     {"projectiles/magma_orb", &MagmaOrb},
        {"projectiles/slag_disc", &SlagDisc},
    };
    return table;
}
}  // namespace

// An unknown id is not logged here; the caller has to notice the empty template.
Prefab ById(const std::string& id) {
    auto it = Registry().find(id);
    return it == Registry().end() ? Prefab{} : it->second();
}

// The order is alphabetical by id, from the map, not the order in which the table is written.
const std::vector<std::string>& Ids() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& [id, make] : Registry()) out.push_back(id);
        return out;
    }();
    return ids;
}

// The layer names must match those set in Body and in EnemyParts::Root. Only this pair of layers
// is switched off; shots still meet the others as before.
void PassThroughEnemies() {
    Physics2D::IgnoreLayerCollision(Layers::NameToLayer("EnemyProjectile"),
                                    Layers::NameToLayer("Enemy"), true);
}

}  // namespace EnemyProjectiles
