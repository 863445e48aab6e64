/*
 * Takes a bullet from its creation through its first contact to its removal. A contact whose tag
 * is not ignored may first damage an enemy and show a number, then sets off the burst, which stops
 * the bullet, shows the impact and ends the trail. Two flags guard this: alreadyHitEnemy lets one
 * enemy at most take the damage, and burst_ lets the burst run once. Damage is dealt before the
 * burst moves the bullet to the surface.
 */
#include "actors/firearm/Projectile.h"

#include <string>

#include "actors/IDamageable.h"
#include "actors/audio/AudioSource.h"
#include "actors/firearm/SpriteParticles.h"
#include "actors/firearm/TrailRenderer.h"
#include "core/GameController.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kNumberAboveBody = 0.7f;
// Enemy parts named "Weapon" sit this many levels under the enemy itself.
constexpr int kWeaponDepth = 4;
}  // namespace

bool Projectile::IsIgnoredTag(std::string_view tag) {
    return tag == "Projectile" || tag == "Player" || tag == "EnemyProjectile" ||
           tag == "TutorialText" || tag == "Loot";
}

void Projectile::Awake() {
    if (!rigidBody2D) rigidBody2D = GetObject().GetComponent<Rigidbody2D>();
    Object::Destroy(&GetObject(), kLifetime);
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    Object& hit = other.GetObject();
    if (IsIgnoredTag(hit.tag)) return;
    if (hit.CompareTag("Enemy") && !alreadyHitEnemy) HitEnemy(hit);
    BurstOn(other);
}

void Projectile::HitEnemy(Object& hit) {
    Object* enemy = &hit;
    bool throughWeapon = hit.name == "Weapon";
    // Climbs four parents from the weapon part; a shorter chain ends in null, and the bullet is
    // then spent without damage.
    if (throughWeapon)
        for (int i = 0; i < kWeaponDepth && enemy; ++i) enemy = enemy->transform.Parent();
    alreadyHitEnemy = true;
    if (!enemy) return;
    if (auto* target = enemy->GetComponent<IDamageable>())
        target->Damage(currentWeaponDamage, PlayerDamageType::ProjectileDamage, GetTransform());
    if (!hitPointsTextPrefab) return;

    float bodyHeight = 0.0f;
    if (Object* body = enemy->FindChild("Body"))
        if (auto* sprite = body->GetComponent<SpriteRenderer>()) bodyHeight = sprite->Bounds().h;
    // With a body 1.2 high the number starts 1.9 above the enemy's position; without a body sprite
    // it starts 0.7 above.
    Vec2 at = enemy->transform.Position() + Vec2{0.0f, bodyHeight + kNumberAboveBody};
    Object* number = Object::Instantiate(hitPointsTextPrefab, nullptr, at);
    // Through the weapon the number shows the base damage, not a start bonus's double.
    int shown = throughWeapon && GameController::Instance
                    ? GameController::Instance->GetCurrentWeaponDamage()
                    : currentWeaponDamage;
    if (auto* text = number->GetComponentInChildren<WorldText>(true))
        text->text = std::to_string(shown);
    Object::Destroy(number, kDamageNumberLifetime);
}

void Projectile::BurstOn(Collider2D& other) {
    if (burst_) return;  // still stopped from the first burst
    burst_ = true;
    // Must come before the velocity is zeroed below, since the path back is worked out from it.
    MoveToContact(other);
    Object* impact = Impact.Get();
    if (impact) {
        if (auto* sound = impact->GetComponentInChildren<AudioSource>(true)) {
            auto* otherSound = other.GetObject().GetComponent<AudioSource>();
            // An object with a clip of its own supplies the impact sound; clip and volume are in
            // place before the impact is activated.
            if (otherSound && otherSound->clip) sound->clip = otherSound->clip;
            sound->SetVolume(KeyValueStore::Main().GetFloat("fx_sound", 0.5f));
        }
        impact->SetActive(true);
    }
    // Only the sprite goes now; the object stays a little longer so that the impact and the trail
    // have time to show.
    if (auto* sprite = GetObject().GetComponent<SpriteRenderer>()) Object::Destroy(sprite);
    Object& self = GetObject();
    // The five-second removal may already be nearer.
    if (self.DestroyAt() < 0.0 || Time::time + kBurstLifetime < self.DestroyAt())
        Object::Destroy(&self, kBurstLifetime);
    if (Rigidbody2D* body = rigidBody2D.Get()) body->SetVelocity({});
    if (Object* trail = Trail.Get()) {
        for (SpriteParticles* p : trail->GetComponentsInChildren<SpriteParticles>(true))
            p->Stop(false);
        for (TrailRenderer* t : trail->GetComponentsInChildren<TrailRenderer>(true))
            t->emitting = false;
    }
}

void Projectile::MoveToContact(Collider2D& other) {
    // A fast bullet is reported at the end of the step, up to a step's flight inside what it
    // hit; the impact looks right at the surface, so step back along the path to it.
    Rigidbody2D* body = rigidBody2D.Get();
    if (!body || other.IsTrigger()) return;
    Vec2 v = body->Velocity();
    float travel = v.Length() * Time::fixedDeltaTime;
    // This also keeps the division below away from a zero length.
    if (travel <= 1e-5f) return;
    Vec2 here = GetTransform().Position();
    Vec2 dir = v / v.Length();
    // At 50 units a second and a 0.02 s step the ray starts 1 unit back and reaches 1.01 units,
    // the extra allowing for rounding at the present position.
    RaycastHit2D hit = Physics2D::Raycast(here - dir * travel, dir, travel * 1.01f);
    // If the ray meets something else first, the bullet stays where it is.
    if (hit && hit.collider == &other) GetTransform().SetPosition(hit.point);
}
