/*
 * Runs an icicle from hanging to shattering. Update waits for the hero to come near and below,
 * then moves the icicle itself by adding up speed each frame, with no physics body involved. It
 * tests the hero's box before the ground, and either hit ends in Shatter, which sets done_ so that
 * Update does nothing more.
 */
#include "actors/Icicle.h"

#include <cmath>

#include "actors/ParticleEffectsLibrary.h"
#include "actors/Player.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"

void Icicle::Update() {
    if (done_) return;
    Player* hero = hero_.Get();
    if (!hero) {
        // The hero is made after the terrain; a level has only a few icicles to ask.
        Scene* scene = GetObject().GetScene();
        hero = scene ? scene->FindObjectOfType<Player>() : nullptr;
        hero_ = hero;
        if (!hero) return;
    }
    Transform& t = GetTransform();
    const Vec2 at = t.Position();
    const Vec2 heroAt = hero->GetTransform().Position();
    if (!falling_) {
        // The hero must also be lower than the icicle. The fall itself begins on the next frame,
        // because this branch returns.
        if (std::fabs(heroAt.x - at.x) <= reach && heroAt.y < at.y) falling_ = true;
        return;
    }
    speed_ += gravity * Time::deltaTime;
    Vec2 next = at - Vec2{0.0f, speed_ * Time::deltaTime};
    const float tip = next.y - length;
    if (auto* box = hero->GetObject().GetComponent<BoxCollider2D>()) {
        const Bounds2D b = box->Bounds();
        // Edges that merely touch do not count as a hit.
        if (b.max.x > next.x - halfWidth && b.min.x < next.x + halfWidth && b.max.y > tip &&
            b.min.y < next.y) {
            // Projectile damage skips the knock-back and immunity checks in Player::Damage, so a
            // hero just hurt by contact is still hit.
            hero->Damage(damage, Player::DamageType::ProjectileDamage, t);
            t.SetPosition(next);
            return Shatter();
        }
    }
    if (tip <= groundY) {
        // Puts the tip exactly on the ground: with groundY 0 and length 1.6 the object stops at y
        // 1.6, and Shatter spawns its effect at 0.
        next.y = groundY + length;
        t.SetPosition(next);
        return Shatter();
    }
    t.SetPosition(next);
}

void Icicle::Shatter() {
    done_ = true;
    if (ParticleEffectsLibrary* fx = ParticleEffectsLibrary::Find())
        fx->SpawnParticleEffect(kShatterEffect, GetTransform().Position() - Vec2{0.0f, length});
    Object::Destroy(&GetObject());
}
