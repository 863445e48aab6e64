#include "actors/enemies/projectiles/BoomerangProjectile.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace Game::Projectiles {

namespace {
constexpr float kLaunchTilt = -60.0f;
}

void BoomerangProjectile::LaunchProjectile(Vec2 velocity, float launchSpeed, int launchDamage,
                                           float direction, float) {
    damage = launchDamage;
    speed = launchSpeed;
    normalizedVelocity = velocity;
    Transform& t = GetTransform();
    t.localScale.x *= direction;
    scaleDirection = direction;
    t.SetRotation(kLaunchTilt * scaleDirection);
    Fly();
}

void BoomerangProjectile::Update() {
    Transform& t = GetTransform();
    float angle = std::fmod(t.Rotation(), 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    t.SetRotation(angle - scaleDirection * rotationDegreesPerSecond * Time::deltaTime);
}

}  // namespace Game::Projectiles
