// The hero's damage, knock-back, healing and death (see Player.h).
#include <algorithm>

#include "actors/HealItem.h"
#include "actors/ParticleEffectsLibrary.h"
#include "actors/Player.h"
#include "actors/TweenAnimator.h"
#include "actors/audio/AudioSource.h"
#include "core/GameController.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"

namespace {
// The knock-back fades in four steps of 0.01 s.
constexpr int kRecoverySteps = 4;
// Four of these make the knock-back last about 0.04 s, and contact immunity runs a further 0.2 s
// after it.
constexpr float kRecoveryStep = 0.01f;
constexpr float kImmunityAfterRecovery = 0.2f;
}  // namespace

void Player::OnEnable() {
    subscriptions_.push_back(
        HealItem::HealthCollectedEvent.Subscribe([this](int h) { CollectHealth(h); }));
    SubscribeLevelEvents();
}

void Player::OnDisable() {
    // The callbacks capture this hero, and OnEnable adds them anew; keeping the old ones would
    // make each event act twice.
    subscriptions_.clear();
}

// Both kinds of damage end in the same health loss and bar update. Contact damage first has to
// pass the knock-back and immunity checks, and a rejected contact returns before it costs health
// or makes a sound.
void Player::Damage(int damageAmount, DamageType damageType, const Transform& colliderTransform) {
    if (damageType == DamageType::ProjectileDamage) {
        if (ParticleEffectsLibrary* fx = _particleEffectsLibrary.Get())
            if (_rigidbody) fx->SpawnParticleEffect(kHitEffect, _rigidbody->WorldCenterOfMass());
    } else {
        if (isHit || immuneToEnemyCollision) return;
        Vec2 d = GetTransform().Position() - colliderTransform.Position();
        // Two objects at the same point give no direction; a zero vector avoids dividing by zero,
        // and the hero is simply stopped.
        Vec2 direction = d.Length() > 1e-5f ? d.Normalized() : Vec2{};
        isHit = true;
        Vec2 knockBack = direction * bounceForce;
        if (_rigidbody) _rigidbody->SetVelocity(knockBack);
        // Update is skipped while isHit is set, so Move does not replace this pose during the
        // knock-back.
        SetCharacterState(CharacterState::Ready);
        immuneToEnemyCollision = true;
        StartRoutine(HitRecovery(knockBack));
    }
    Vec2 at = _mainCamera ? _mainCamera->Position() : GetTransform().Position();
    AudioSource::PlayClipAtPoint(playerDamageSoundAudioClip, at, volume);
    health -= damageAmount;
    UpdateHealthBar();
}

Routine Player::HitRecovery(Vec2 knockBack) {
    Vec2 step = knockBack * 0.25f;
    for (int i = 0; i < kRecoverySteps; ++i) {
        co_await WaitForSeconds{kRecoveryStep};
        // Subtracts from the current velocity, so other changes such as gravity survive until the
        // end: a push of 25 goes 18.75, 12.5, 6.25, 0 when nothing else acts.
        if (_rigidbody) _rigidbody->SetVelocity(_rigidbody->Velocity() - step);
    }
    if (_rigidbody) {
        // Clears whatever gravity or collisions left over from the fade.
        _rigidbody->SetVelocity({});
        if (ParticleEffectsLibrary* fx = _particleEffectsLibrary.Get())
            fx->SpawnParticleEffect(kHitEffect, _rigidbody->WorldCenterOfMass());
    }
    // Control returns before immunity ends, which gives the hero time to move off the enemy.
    isHit = false;
    co_await WaitForSeconds{kImmunityAfterRecovery};
    immuneToEnemyCollision = false;
}

void Player::UpdateHealthBar() {
    if (Slider* s = _healthBarSlider.Get())
        s->SetValue(totalHealth > 0 ? static_cast<float>(health) / static_cast<float>(totalHealth)
                                    : 0.0f);
    if (TweenAnimator* a = _animator.Get()) a->SetTrigger("Hit");
    // Runs on each call at or below 0 health, so another hit on a dead hero raises PlayerDied
    // again.
    if (health <= 0) {
        SetCharacterState(CharacterState::DeathB);
        AudioSource::PlayClipAtPoint(deathSound, GetTransform().Position(), volume);
        PlayerDied.Raise();
    }
}

void Player::CollectHealth(int healthNumber) {
    int cap = GameController::Instance ? GameController::Instance->GetPlayerHealth() : totalHealth;
    // With a cap of 100, health 90 plus 20 becomes 100.
    health = std::min(cap, health + healthNumber);
    UpdateHealthBar();
}
