/*
 * Two components push the stored effects volume into the AudioSource on their own object, at Start
 * and after settings changes while enabled. The second scales the volume by its multiplier.
 */
#include "actors/audio/VolumeControllers.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"

void AudioVolumeController::Start() {
    audioSource = GetObject().GetComponent<AudioSource>();
    UpdateSoundSettings();
}

void AudioVolumeController::UpdateSoundSettings() {
    volume = SoundSettingsLink::EffectsVolume();
    // A settings change that arrives before Start may find no source yet; Start applies the stored
    // volume anyway.
    if (AudioSource* s = audioSource.Get()) s->SetVolume(volume);
}

void AudioVolumeController::OnEnable() {
    settings_ = SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); });
}

void AudioVolumeController::OnDisable() {
    settings_.Reset();
}

void FXSoundController::Start() {
    audioSource = GetObject().GetComponent<AudioSource>();
    UpdateSoundSettings();
}

void FXSoundController::UpdateSoundSettings() {
    // SetVolume clamps the product: a stored 0.5 with a multiplier of 3 ends at 1.
    if (AudioSource* s = audioSource.Get())
        s->SetVolume(SoundSettingsLink::EffectsVolume() * multiplier);
}

void FXSoundController::OnEnable() {
    settings_ = SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); });
}

void FXSoundController::OnDisable() {
    settings_.Reset();
}
