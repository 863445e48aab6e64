/*
 * Connects the pop-up's sliders and display buttons to the stored settings. Start puts the current
 * values into the widgets and subscribes to their changes; from there a slider change runs through
 * Apply, which updates the icon, stores the volume and raises the shared sound event. The display
 * buttons only change DisplaySettings, and their texts are redrawn when DisplaySettingsUpdated
 * arrives.
 */
#include "hub/SettingsPopup.h"

#include "actors/audio/SoundSettingsLink.h"
#include "hub/DisplaySettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Stores the slider's value, shows the on or off icon and tells every sound.
void Apply(Slider* slider, Image* icon, const std::string& onSprite, const std::string& offSprite,
           const char* key) {
    if (!slider) return;
    const float v = slider->Value();
    // Only exactly 0 counts as off; 0.01 still shows the on icon.
    if (icon) icon->sprite = v == 0.0f ? offSprite : onSprite;
    KeyValueStore::Main().SetFloat(key, v);
    // Raised after the store is written, so a listener that reads the volume from it finds the new
    // one.
    SoundSettingsLink::SoundSettingsUpdated.Raise();
}

void ShowIcon(Image* icon, float v, const std::string& onSprite, const std::string& offSprite) {
    if (icon) icon->sprite = v == 0.0f ? offSprite : onSprite;
}

void ShowValue(Text* text, const std::string& value) {
    if (text) text->text = value;
}

const char* OnOff(bool on) {
    return on ? "ON" : "OFF";
}
}  // namespace

// Hands out the same event object that Apply raises, so a subscription made through either class
// hears the same changes.
SettingsPopup::SoundUpdateDelegate& SettingsPopup::SoundSettingsUpdated() {
    return SoundSettingsLink::SoundSettingsUpdated;
}

void SettingsPopup::Start() {
    const float fx = SoundSettingsLink::EffectsVolume();
    const float music = SoundSettingsLink::MusicVolume();
    if (Slider* s = fxSoundSlider.Get()) {
        // Set without notifying, so that opening the pop-up does not store the value again or
        // announce a change.
        s->SetValueWithoutNotify(fx);
        fxChanged_ = s->onValueChanged.Subscribe([this](float) { OnFxSoundChanged(); });
    }
    if (Slider* s = musicSlider.Get()) {
        s->SetValueWithoutNotify(music);
        musicChanged_ = s->onValueChanged.Subscribe([this](float) { OnMusicChanged(); });
    }
    ShowIcon(fxSoundImage.Get(), fx, FXSoundOnSprite, FXSoundOffSprite);
    ShowIcon(musicImage.Get(), music, musicOnSprite, musicOffSprite);
    ShowDisplaySettings();
    displayChanged_ =
        DisplaySettings::DisplaySettingsUpdated.Subscribe([this] { ShowDisplaySettings(); });
}

void SettingsPopup::ShowDisplaySettings() {
    ShowValue(fullscreenValue.Get(), OnOff(DisplaySettings::Fullscreen()));
    ShowValue(frameCapValue.Get(), DisplaySettings::FrameCapText(DisplaySettings::FrameCap()));
    ShowValue(vsyncValue.Get(), OnOff(DisplaySettings::Vsync()));
}

void SettingsPopup::OnFullscreenClicked() {
    DisplaySettings::ToggleFullscreen();
}

void SettingsPopup::OnFrameCapClicked() {
    DisplaySettings::SetFrameCap(DisplaySettings::NextFrameCap(DisplaySettings::FrameCap()));
}

void SettingsPopup::OnVsyncClicked() {
    DisplaySettings::SetVsync(!DisplaySettings::Vsync());
}

void SettingsPopup::OnFxSoundChanged() {
    Apply(fxSoundSlider.Get(), fxSoundImage.Get(), FXSoundOnSprite, FXSoundOffSprite,
          SoundSettingsLink::kEffectsKey);
}

void SettingsPopup::OnMusicChanged() {
    Apply(musicSlider.Get(), musicImage.Get(), musicOnSprite, musicOffSprite,
          SoundSettingsLink::kMusicKey);
}

void SettingsPopup::OnPopupClose() {
    // Raised first, so that subscribers run while the pop-up still exists.
    ClosedSettingsPopup.Raise();
    Object::Destroy(&GetObject());
}
