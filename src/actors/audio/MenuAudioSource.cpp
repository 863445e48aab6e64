/*
 * Keeps one music object alive across scenes and switches it on or off by scene name. Awake either
 * claims Instance or applies the decision to the existing object and destroys its own. From then
 * on the scene-loaded event drives activation, and OnEnable and OnDisable attach and drop the
 * settings and advertisement callbacks.
 */
#include "actors/audio/MenuAudioSource.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

MenuAudioSource* MenuAudioSource::Instance = nullptr;

bool MenuAudioSource::MusicWantedIn(const std::string& scene) {
    const size_t slash = scene.rfind('/');
    const std::string name = slash == std::string::npos ? scene : scene.substr(slash + 1);
    // The comparison is exact: "Scenes/Level" is reduced to "Level" and gets no music, while
    // "LevelSelect" would get it.
    return name != "Sandbox" && name != "Level" && name != "Tutorial";
}

void MenuAudioSource::Awake() {
    Scene* active = SceneManager::ActiveScene();
    // Without an active scene the path is empty, which counts as wanting music.
    const bool wanted = MusicWantedIn(active ? active->Path() : std::string());
    if (Instance && Instance != this) {
        Instance->GetObject().SetActive(wanted);
        Object::Destroy(&GetObject());
        return;
    }
    // OnEnable returns early for an object that is not Instance, so this must be set before
    // OnEnable can start the music.
    Instance = this;
    Object::DontDestroyOnLoad(&GetObject());
    // Follows every load, so scenes without a music object of their own (a level) still
    // switch it off, and the menus after them on again.
    sceneLoaded_ = SceneManager::SceneLoaded.Subscribe(
        [this](const std::string& path) { GetObject().SetActive(MusicWantedIn(path)); });
    GetObject().SetActive(wanted);
}

void MenuAudioSource::TakeSource() {
    if (!audioSource) audioSource = GetObject().GetComponent<AudioSource>();
}

void MenuAudioSource::Start() {
    TakeSource();
    UpdateSoundSettings();
}

void MenuAudioSource::UpdateSoundSettings() {
    TakeSource();
    if (AudioSource* s = audioSource.Get()) s->SetVolume(SoundSettingsLink::MusicVolume());
}

void MenuAudioSource::StopSoundForAds() {
    // The voice keeps running at zero volume, so resuming needs only a volume change and no new
    // Play.
    if (AudioSource* s = audioSource.Get()) s->SetVolume(0.0f);
}

void MenuAudioSource::ResumeSoundAfterAds() {
    if (AudioSource* s = audioSource.Get()) s->SetVolume(SoundSettingsLink::MusicVolume());
}

void MenuAudioSource::OnEnable() {
    if (Instance != this) return;  // a copy on its way out
    UpdateSoundSettings();
    // Deactivation stopped the loop; coming back to the menus starts it again.
    if (AudioSource* s = audioSource.Get())
        if (!s->IsPlaying()) s->Play();
    subscriptions_.push_back(SoundSettingsLink::Subscribe([this] { UpdateSoundSettings(); }));
    for (Subscription& s : SoundSettingsLink::SubscribeAds([this] { StopSoundForAds(); },
                                                           [this] { ResumeSoundAfterAds(); }))
        subscriptions_.push_back(std::move(s));
}

void MenuAudioSource::OnDisable() {
    // sceneLoaded_ is deliberately not dropped here: the inactive object needs it to be switched
    // on again when a menu loads.
    subscriptions_.clear();
}

void MenuAudioSource::OnDestroy() {
    sceneLoaded_.Reset();
    // A discarded copy must not clear the pointer to the live object.
    if (Instance == this) Instance = nullptr;
}
