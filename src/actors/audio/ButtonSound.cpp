/*
 * While enabled, it keeps a copy of the effects volume, refreshes it after settings changes and
 * plays the clip from the button's click event.
 */
#include "actors/audio/ButtonSound.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/ui/Button.h"

void ButtonSound::UpdateSoundSettings() {
    volume_ = SoundSettingsLink::EffectsVolume();
}

void ButtonSound::OnEnable() {
    UpdateSoundSettings();
    settings_ = SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); });
    if (auto* button = GetObject().GetComponent<Button>())
        click_ = button->onClick.Subscribe(
            [this] { AudioSource::PlayClipAtPoint(clip, GetTransform().Position(), volume_); });
}

void ButtonSound::OnDisable() {
    // Both callbacks capture this, so dropping the subscriptions keeps them from running on a
    // disabled component.
    click_.Reset();
    settings_.Reset();
}
