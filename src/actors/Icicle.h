#pragma once
#include "actors/ParticleEffectsLibrary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class Player;

/// An icicle of the frozen planet: it hangs until the hero comes within `reach` along x, then
/// falls, hurting the hero if it comes down on it, and shatters on the ground. A hero that
/// keeps running passes under it; one that stops there is hit.
class Icicle : public Component {
  public:
    /// Horizontal distance from the hero at which it lets go.
    float reach = 4.0f;
    /// Downward acceleration while falling, units per second squared.
    float gravity = 30.0f;
    /// World y of the ground it shatters on (its tip stops there).
    float groundY = 0.0f;
    /// Tip below the object's position, and half the width it hurts over.
    float length = 1.6f;
    float halfWidth = 0.3f;
    int damage = 20;
    /// The particle effect shown where it shatters.
    static constexpr int kShatterEffect = ParticleEffectIds::kIcicleShatter;

    bool Falling() const { return falling_; }

    void Update() override;

  private:
    void Shatter();

    Ref<Player> hero_;
    bool falling_ = false;
    bool done_ = false;
    float speed_ = 0.0f;
};
