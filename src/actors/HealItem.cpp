/*
 * Answers the hero's touch on a health box with a sound, an animation, a delayed removal and an
 * event with the amount. The volume is kept ready by Awake and by a subscription held between
 * OnEnable and OnDisable.
 */
#include "actors/HealItem.h"

#include "actors/TweenAnimator.h"
#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kRemoveDelay = 0.5f;
}

void HealItem::Awake() {
    UpdateSoundSettings();
}

void HealItem::OnEnable() {
    soundSettings_ = SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); });
}

void HealItem::OnDisable() {
    soundSettings_.Reset();
}

void HealItem::UpdateSoundSettings() {
    volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f);
}

void HealItem::OnTriggerEnter2D(Collider2D& other) {
    if (other.GetObject().name != "Player") return;
    Camera* cam = Camera::Main();
    AudioSource::PlayClipAtPoint(healSound, cam ? cam->Position() : GetTransform().Position(),
                                 volume);
    if (TweenAnimator* a = animator.Get()) a->SetTrigger("Disappear");
    if (Object* whole = parentObject.Get()) Object::Destroy(whole, kRemoveDelay);
    // Raised whether or not the animator and the parent object are set, as each of those is
    // checked separately.
    HealthCollectedEvent.Raise(maxHealthIncrease);
}
