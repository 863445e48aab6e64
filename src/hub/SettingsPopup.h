#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Image;
class Slider;
class Text;

/// The settings pop-up: two sliders, effects and music, each stored at once under
/// "fx_sound" / "music_sound" with every change announced by SoundSettingsUpdated, so sounds
/// already playing follow the slider; and the display's full screen, frame-rate cap and vsync
/// (DisplaySettings), each a button that shows its value and steps it. Opened over the hub and
/// over a level; destroyed on close.
class SettingsPopup : public Component {
  public:
    using SoundUpdateDelegate = Event<>;
    using SettingsClosedDelegate = Event<>;

    /// Raised after either setting changed (the one event every sound component listens to).
    static SoundUpdateDelegate& SoundSettingsUpdated();
    /// Raised when the pop-up is closed, just before it goes.
    static inline SettingsClosedDelegate ClosedSettingsPopup;

    // Authored references.
    Ref<Slider> fxSoundSlider;
    Ref<Slider> musicSlider;
    Ref<Image> fxSoundImage;
    Ref<Image> musicImage;
    std::string FXSoundOnSprite;
    std::string FXSoundOffSprite;
    std::string musicOnSprite;
    std::string musicOffSprite;
    /// The display buttons' value texts ("ON" / "OFF", "60 FPS" / "UNLIMITED").
    Ref<Text> fullscreenValue;
    Ref<Text> frameCapValue;
    Ref<Text> vsyncValue;

    void Start() override;
    void OnFxSoundChanged();
    void OnMusicChanged();
    /// Bound to the display buttons: full screen on / off, the next frame-rate cap, vsync
    /// on / off.
    void OnFullscreenClicked();
    void OnFrameCapClicked();
    void OnVsyncClicked();
    /// Bound to the close control.
    void OnPopupClose();

  private:
    /// Shows the display settings as they are (also after F11 while the pop-up is open).
    void ShowDisplaySettings();

    Subscription fxChanged_, musicChanged_, displayChanged_;
};
