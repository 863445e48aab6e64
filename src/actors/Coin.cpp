/*
 * Turns the hero's first touch of a coin into a sound, an animation trigger and an event with the
 * value, then schedules the removal. The volume is read in advance, on Awake and on each settings
 * notice, so a touch needs no store lookup. The subscription lasts only while the component is
 * enabled.
 */
#include "actors/Coin.h"

#include <string>

#include "actors/TweenAnimator.h"
#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldText.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kRemoveDelay = 0.5f;
}

void Coin::Awake() {
    UpdateSoundSettings();
}

void Coin::OnEnable() {
    soundSettings_ = SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); });
}

void Coin::OnDisable() {
    soundSettings_.Reset();
}

void Coin::UpdateSoundSettings() {
    volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f);
}

void Coin::SetCoinValue(int newCoinValue) {
    coinValue = newCoinValue;
    if (WorldText* t = coinValueText.Get()) t->text = std::to_string(newCoinValue);
}

void Coin::OnTriggerEnter2D(Collider2D& other) {
    // The coin outlives the touch by kRemoveDelay, so the trigger can fire again meanwhile; the
    // flag keeps its value from counting twice.
    if (isCollected || other.GetObject().name != "Player") return;
    isCollected = true;
    Camera* cam = Camera::Main();
    AudioSource::PlayClipAtPoint(collectSound, cam ? cam->Position() : GetTransform().Position(),
                                 volume);
    Object* whole = parentObject.Get();
    if (whole)
        if (auto* animator = whole->GetComponent<TweenAnimator>())
            animator->SetTrigger("Coincollected");
    CoinsCollectedEvent.Raise(coinValue);
    if (whole) Object::Destroy(whole, kRemoveDelay);
}
