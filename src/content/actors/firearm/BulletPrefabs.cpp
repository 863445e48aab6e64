/*
 * Turns a bullet id into a template that builds the whole projectile. The table of looks holds
 * what differs between weapons, and MakeBullet adds the body, collider, picture and Projectile
 * component before BuildTrail and BuildImpact hang their child objects on it. Those two also fill
 * in the Projectile's fields, so the component has to exist before they run. The set of ids comes
 * from the same table, so a new entry there is both buildable and listed.
 */
#include <map>

#include "actors/audio/AudioSource.h"
#include "actors/firearm/Projectile.h"
#include "actors/firearm/SpriteParticles.h"
#include "actors/firearm/TrailRenderer.h"
#include "content/actors/firearm/FirearmArt.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "platform/engine/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr int kBulletLayer = 31;

/// What tells one weapon's bullet from another's.
struct BulletLook {
    // Bare art name; FirearmArt::Sprite adds the folder and extension, so "pellet" becomes
    // "sprites/firearm/pellet.svg".
    const char* art;
    Vec2 size;
    // Collider radius, independent of the drawn size: the lr100 bullet is drawn 0.8 by 0.09 but
    // collides as a circle of radius 0.07.
    float radius;
    Color tracer;
    float tracerTime;
    float tracerWidth;
    // Colours the impact's sparks and ring as well as any bits shed in flight.
    Color spark;
    /// Glowing bits shed in flight (plasma), per second; 0 for none.
    float sheddingRate;
    float impactPitch;
};

// Built once, on the first call, and never changed afterwards, so references into it stay valid.
// The map keeps its keys sorted, which fixes the order of BulletPrefabIds.
const std::map<std::string, BulletLook>& Looks() {
    static const std::map<std::string, BulletLook> looks = {
        {"bullets/pr9000",
         {"bullet_pulse",
          {0.46f, 0.16f},
          0.1f,
          {0.45f, 0.9f, 1.0f, 0.8f},
          0.06f,
          0.1f,
          {0.6f, 0.95f, 1.0f, 1.0f},
          0.0f,
          700.0f}},
        {"bullets/lr100",
         {"bullet_laser",
          {0.8f, 0.09f},
          0.07f,
          {1.0f, 0.25f, 0.3f, 0.85f},
          0.1f,
          0.07f,
          {1.0f, 0.5f, 0.5f, 1.0f},
          0.0f,
          1100.0f}},
        {"bullets/sg12",
         {"pellet",
          {0.17f, 0.17f},
          0.09f,
          {1.0f, 0.7f, 0.3f, 0.6f},
          0.04f,
          0.06f,
          {1.0f, 0.8f, 0.4f, 1.0f},
          0.0f,
          500.0f}},
        {"bullets/ar77",
         {"bullet_tracer",
          {0.4f, 0.11f},
          0.08f,
          {1.0f, 0.9f, 0.35f, 0.8f},
          0.05f,
          0.08f,
          {1.0f, 0.95f, 0.6f, 1.0f},
          0.0f,
          800.0f}},
        {"bullets/px5",
         {"bullet_plasma",
          {0.42f, 0.42f},
          0.18f,
          {0.7f, 0.4f, 1.0f, 0.7f},
          0.08f,
          0.24f,
          {0.8f, 0.6f, 1.0f, 1.0f},
          40.0f,
          300.0f}},
    };
    return looks;
}

void BuildTrail(Object& root, const BulletLook& look, Projectile& projectile) {
    Object* trail = Object::Create("Trail", &root);
    auto* tracer = trail->AddComponent<TrailRenderer>();
    tracer->time = look.tracerTime;
    tracer->startWidth = look.tracerWidth;
    tracer->startColor = look.tracer;
    // Same colour with zero alpha, so the tail fades out without shifting its hue.
    tracer->endColor = {look.tracer.r, look.tracer.g, look.tracer.b, 0.0f};
    projectile.Renderers.push_back(tracer);
    // Only a positive rate adds the second emitter. For px5, 40 bits per second living 0.25
    // seconds each means about 10 in the air at once.
    if (look.sheddingRate > 0.0f) {
        auto* bits = trail->AddComponent<SpriteParticles>();
        bits->sprite = FirearmArt::Sprite("spark");
        // No opening burst: the bits come from the steady rate alone.
        bits->burstCount = 0;
        bits->emissionRate = look.sheddingRate;
        bits->loop = true;
        bits->playOnAwake = true;
        bits->lifetime = 0.25f;
        bits->minSpeed = 0.2f;
        bits->maxSpeed = 0.8f;
        bits->spreadAngle = 180.0f;
        bits->startSize = 0.18f;
        bits->endSize = 0.02f;
        bits->startColor = look.spark;
        bits->endColor = {look.spark.r, look.spark.g, look.spark.b, 0.0f};
        projectile.Renderers.push_back(bits);
    }
    projectile.Trail = trail;
}

void BuildImpact(Object& root, const BulletLook& look, Projectile& projectile) {
    Object* impact = Object::Create("Impact", &root);
    auto* sparks = impact->AddComponent<SpriteParticles>();
    sparks->sprite = FirearmArt::Sprite("spark");
    sparks->burstCount = 7;
    sparks->playOnAwake = true;
    sparks->lifetime = 0.25f;
    sparks->minSpeed = 1.5f;
    sparks->maxSpeed = 4.0f;
    sparks->spreadAngle = 180.0f;
    sparks->startSize = 0.22f;
    sparks->endSize = 0.04f;
    sparks->startColor = look.spark;
    sparks->endColor = {look.spark.r, look.spark.g, look.spark.b, 0.0f};
    sparks->gravity = 6.0f;
    auto* puff = impact->AddComponent<SpriteParticles>();
    puff->sprite = FirearmArt::Sprite("impact_ring");
    puff->burstCount = 1;
    puff->playOnAwake = true;
    puff->lifetime = 0.18f;
    puff->minSpeed = puff->maxSpeed = 0.0f;
    puff->spreadAngle = 0.0f;
    // The ring scales with the bullet's width, from 0.8 to 2 times it: the 0.42 wide plasma bullet
    // gives a ring growing from about 0.34 to 0.84.
    puff->startSize = look.size.x * 0.8f;
    puff->endSize = look.size.x * 2.0f;
    puff->startColor = look.spark;
    puff->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    auto* sound = impact->AddComponent<AudioSource>();
    sound->clip = {"bullet_impact", look.impactPitch, look.impactPitch * 0.4f, 0.07f, true,
                   "sounds/hit.ogg"};
    sound->playOnAwake = true;
    // The sparks, ring and sound are all set to play on awake, so the object is left inactive to
    // keep them from starting with the bullet. The Projectile receives the pointer it needs to
    // switch the object on.
    impact->SetActive(false);
    projectile.Impact = impact;
}

Prefab MakeBullet(const BulletLook& look) {
    // The look is copied into the builder, so the template does not depend on how long the
    // caller's reference lives.
    return {"Bullet", [look](Object& root) {
                root.tag = "Projectile";
                root.layer = kBulletLayer;
                auto* body = root.AddComponent<Rigidbody2D>();
                body->SetFastTrigger(true);
                // No gravity, so the bullet does not drop along its way.
                body->SetGravityScale(0.0f);
                auto* shape = root.AddComponent<CircleCollider2D>();
                shape->SetRadius(look.radius);
                shape->SetTrigger(true);
                auto* sprite = root.AddComponent<SpriteRenderer>();
                sprite->sprite = FirearmArt::Sprite(look.art);
                sprite->size = look.size;
                auto* projectile = root.AddComponent<Projectile>();
                projectile->rigidBody2D = body;
                projectile->hitPointsTextPrefab = DamageNumberPrefab();
                // The picture goes into the list first, then BuildTrail appends the tracer and,
                // for a shedding bullet, its bits: three entries for px5, two for the others.
                projectile->Renderers.push_back(sprite);
                BuildTrail(root, look, *projectile);
                BuildImpact(root, look, *projectile);
            }};
}
}  // namespace

Prefab BulletPrefab(const std::string& id) {
    // Tested before the lookup so that a weapon naming no bullet does not cause the warning below.
    if (id.empty()) return {};
    auto it = Looks().find(id);
    if (it == Looks().end()) {
        Log::Warning("No bullet template \"" + id + "\"");
        return {};
    }
    return MakeBullet(it->second);
}

const std::vector<std::string>& BulletPrefabIds() {
    // The lambda runs once, on the first call. The ids come out in key order: ar77, lr100, pr9000,
    // px5, sg12.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& [id, look] : Looks()) out.push_back(id);
        return out;
    }();
    return ids;
}

Prefab DefaultBulletPrefab() {
    // This id must remain a key of the table; without it the fallback itself would be an empty
    // template.
    return BulletPrefab("bullets/pr9000");
}
