#include "actors/enemies/projectiles/BaseProjectile.h"

#include <algorithm>

#include "actors/ParticleEffectsLibrary.h"
#include "actors/Player.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Game::Projectiles {

void BaseProjectile::Fly() {
    rigidbody2D = GetObject().GetComponent<Rigidbody2D>();
    Object::Destroy(&GetObject(), kLifetime);
    if (Rigidbody2D* body = rigidbody2D.Get()) body->SetVelocity(normalizedVelocity * speed);
    particleEffectsLibrary = ParticleEffectsLibrary::Find();
}

void BaseProjectile::OnTriggerEnter2D(Collider2D& other) {
    Object& o = other.GetObject();
    if (GetObject().IsDestroyed()) return;
    if (std::find(ignoreObjects.begin(), ignoreObjects.end(), o.tag) != ignoreObjects.end()) return;
    if (o.name == targetObjectName)
        if (Player* p = o.GetComponent<Player>())
            p->Damage(damage, PlayerDamageType::ProjectileDamage, GetTransform());
    if (explosionAnimationId != 0)
        if (ParticleEffectsLibrary* fx = particleEffectsLibrary.Get())
            fx->SpawnParticleEffect(explosionAnimationId, GetTransform().Position());
    Object::Destroy(&GetObject());
}

}  // namespace Game::Projectiles
