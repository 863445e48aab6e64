/*
 * Links the hero's figure to its weapon record: trigger flags pass through to the firing
 * component, the record gets its muzzle-flash template, and animation events become reload sounds.
 * Start has to run before any of those sounds can play, since it finds or adds the audio source
 * and subscribes to the events. The record is used in place, not copied, so a template written
 * into it is there for later readers too. OnDestroy ends the subscription.
 */
#include "actors/firearm/CustomFirearm.h"

#include "actors/audio/AudioSource.h"
#include "actors/firearm/CustomFirearmFire.h"
#include "actors/firearm/FirearmSound.h"
#include "platform/kit/AnimationEvents.h"
#include "platform/kit/FirearmDescription.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kReloadSoundScale = 0.5f;
}

Transform* CustomFirearm::FireTransform() const {
    Object* muzzle = fireTransform_.Get();
    return muzzle ? &muzzle->transform : nullptr;
}

void CustomFirearm::SetFireButtons(bool fireButtonDown, bool fireButtonPressed) {
    if (CustomFirearmFire* fire = Fire.Get()) {
        fire->FireButtonDown = fireButtonDown;
        fire->FireButtonPressed = fireButtonPressed;
    }
}

void CustomFirearm::SetParams(FirearmDescription* params) {
    Params = params;
    ResolveTemplates();
}

void CustomFirearm::ResolveTemplates() {
    // A record whose template already has a build is left alone, so repeated calls cost little; an
    // empty name or an unset resolver leaves the flash unresolved, to be tried again on the next
    // call.
    if (!Params || Params->FireMuzzlePrefab.build || Params->FireMuzzlePrefab.name.empty() ||
        !fireMuzzlePrefabs)
        return;
    if (Prefab flash = fireMuzzlePrefabs(Params->FireMuzzlePrefab.name))
        Params->FireMuzzlePrefab = flash;
}

void CustomFirearm::Start() {
    AudioSource* source = GetObject().GetComponent<AudioSource>();
    if (!source) source = GetObject().AddComponent<AudioSource>();
    audioSource_ = source;
    UpdateSoundSettings();
    if (::AnimationEvents* events = AnimationEvents.Get())
        animationEvents_ = events->OnCustomEvent.Subscribe(
            [this](const std::string& name) { OnAnimationEvent(name); });
}

void CustomFirearm::UpdateSoundSettings() {
    if (AudioSource* source = audioSource_.Get())
        source->SetVolume(KeyValueStore::Main().GetFloat("fx_sound", 0.5f));
}

void CustomFirearm::OnDestroy() {
    // The subscribed lambda holds a bare this, so it must be dropped before the component goes.
    animationEvents_.Reset();
}

void CustomFirearm::OnAnimationEvent(const std::string& eventName) {
    AudioSource* source = audioSource_.Get();
    if (!Params || !source) return;
    using Kind = FirearmSound::Kind;
    const std::string* sound = nullptr;
    Kind kind = Kind::Load;
    if (eventName == "ClipOut")
        sound = &Params->SoundClipOut, kind = Kind::ClipOut;
    else if (eventName == "ClipIn")
        sound = &Params->SoundClipIn, kind = Kind::ClipIn;
    else if (eventName == "Load")
        sound = &Params->SoundLoad, kind = Kind::Load;
    else if (eventName == "Pump")
        sound = &Params->SoundPump, kind = Kind::Pump;
    if (sound) source->PlayOneShot(FirearmSound::Make(*sound, kind), kReloadSoundScale);
}
