#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class AudioSource;

/// The menu music: one object for the whole run, made by the first menu scene and kept across
/// scene changes, so the loop goes on from one menu screen to the next without a restart. It is
/// inactive in the play scenes, at "music_sound" in the menus, and silent while an
/// advertisement plays. Later menu scenes bring their own copy, which only switches the live
/// one on and goes; the live one also follows every scene load itself, so a play scene needs no
/// copy to silence it.
class MenuAudioSource : public Component {
  public:
    Ref<AudioSource> audioSource;
    /// The single live menu-music object, or nullptr.
    static MenuAudioSource* Instance;

    /// Whether music plays in a scene (path or bare name): not in "Sandbox", "Level" or
    /// "Tutorial".
    static bool MusicWantedIn(const std::string& scene);

    void UpdateSoundSettings();
    void StopSoundForAds();
    void ResumeSoundAfterAds();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void TakeSource();
    std::vector<Subscription> subscriptions_;
    Subscription sceneLoaded_;
};
