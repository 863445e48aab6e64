/*
 * Follows the music and effects volumes from the settings sliders into the store and on to the
 * sounds. Moving a slider stores its value, swaps the icon and raises one announcement, and active
 * sounds take the new volume without a frame passing. Sounds created later start from the stored
 * value. The menu music tests build on the same fixture and add scene changes, where a single
 * music object has to outlive the scene that made it.
 */
#include "actors/audio/AudioOutput.h"
#include "actors/audio/AudioSource.h"
#include "actors/audio/ButtonSound.h"
#include "actors/audio/MenuAudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "actors/audio/VolumeControllers.h"
#include "content/actors/ActorPrefabs.h"
#include "content/hub/MenuMusic.h"
#include "content/hub/SettingsPopup.h"
#include "content/ui/UiFactory.h"
#include "hub/SettingsPopup.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/GameStateFixture.h"

namespace {
class SoundSettingsTest : public GameStateFixture {
  protected:
    // Builds a new canvas on each call and runs a frame before handing the pop-up over. The
    // pointer is good only until the pop-up is closed.
    SettingsPopup* OpenPopup() {
        Object* canvas = UiFactory::Canvas("Canvas");
        SettingsPopup* p = BuildSettingsPopup(*canvas);
        Frames(1);
        return p;
    }
    // The fallback of -1 lies outside the slider values used here, so it marks a key that was
    // never written.
    float Stored(const char* key) { return KeyValueStore::Main().GetFloat(key, -1.0f); }
    // A looping sound carrying a volume component, as a level object would.
    template <class C>
    AudioSource* SoundWith(const char* name, float multiplier = 1.0f) {
        Object* o = Object::Create(name);
        auto* source = o->AddComponent<AudioSource>();
        source->clip = {name, 440.0f, 440.0f, 1.0f, false, ""};
        source->loop = true;
        source->playOnAwake = true;
        auto* c = o->AddComponent<C>();
        // Only FXSoundController gets the multiplier; for other components the argument is
        // ignored, and they need no such field. It is set before the first frame runs, so the
        // volume read after this helper already includes it.
        if constexpr (std::is_same_v<C, FXSoundController>) c->multiplier = multiplier;
        Frames(1);
        return source;
    }
};
}  // namespace

TEST_F(SoundSettingsTest, AFreshInstallShowsBothSlidersAtHalf) {
    SettingsPopup* p = OpenPopup();
    EXPECT_FLOAT_EQ(p->fxSoundSlider.Get()->Value(), 0.5f);
    EXPECT_FLOAT_EQ(p->musicSlider.Get()->Value(), 0.5f);
    EXPECT_EQ(p->fxSoundImage.Get()->sprite, p->FXSoundOnSprite);
    EXPECT_EQ(p->musicImage.Get()->sprite, p->musicOnSprite);
    // Opening does not write: the keys stay absent until a slider moves.
    EXPECT_EQ(Stored("fx_sound"), -1.0f);
    EXPECT_EQ(Stored("music_sound"), -1.0f);
}

TEST_F(SoundSettingsTest, EachSliderStoresItsValueShowsItsIconAndAnnouncesOnce) {
    SettingsPopup* p = OpenPopup();
    int announced = 0;
    // Held in a local so that the subscription lasts through the whole loop.
    Subscription s = SettingsPopup::SoundSettingsUpdated().Subscribe([&] { ++announced; });
    struct Move {
        bool effects;
        float value;
        bool off;
    };
    // Every step changes its slider's value: effects go from 0.5 to 0 to 0.01, music from 0.5 to 0
    // to 0.8. The 0.01 step shows that a barely audible setting still gets the "on" icon.
    for (Move m : {Move{true, 0.0f, true}, Move{true, 0.01f, false}, Move{false, 0.0f, true},
                   Move{false, 0.8f, false}}) {
        Slider* slider = (m.effects ? p->fxSoundSlider : p->musicSlider).Get();
        Image* icon = (m.effects ? p->fxSoundImage : p->musicImage).Get();
        const std::string& on = m.effects ? p->FXSoundOnSprite : p->musicOnSprite;
        const std::string& off = m.effects ? p->FXSoundOffSprite : p->musicOffSprite;
        const int before = announced;
        slider->SetValue(m.value);
        EXPECT_FLOAT_EQ(Stored(m.effects ? "fx_sound" : "music_sound"), m.value);
        EXPECT_EQ(icon->sprite, m.off ? off : on);
        // Compared with the count just before this move, so both a missed and a doubled
        // announcement fail at the step that caused it.
        EXPECT_EQ(announced, before + 1);
    }
}

TEST_F(SoundSettingsTest, VolumesPersistAndReachSoundsPlayingAndSoundsCreatedAfterwards) {
    AudioSource* fx = SoundWith<AudioVolumeController>("engine_hum");
    AudioSource* loud = SoundWith<FXSoundController>("alarm", 1.5f);
    // No pop-up has been opened yet: the default of one half reaches the sounds by itself, and the
    // alarm plays at 0.5 * 1.5 = 0.75.
    EXPECT_FLOAT_EQ(fx->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(loud->Volume(), 0.75f);

    SettingsPopup* p = OpenPopup();
    p->fxSoundSlider.Get()->SetValue(0.4f);
    // Sounds already playing follow at once.
    EXPECT_FLOAT_EQ(fx->Volume(), 0.4f);
    // The multiplier applies to the new setting, not to the previous volume: 0.4 * 1.5 = 0.6.
    EXPECT_FLOAT_EQ(loud->Volume(), 0.6f);
    // An inactive one does not hear it, and picks the value up when shown again.
    fx->GetObject().SetActive(false);
    p->fxSoundSlider.Get()->SetValue(0.2f);
    EXPECT_FLOAT_EQ(loud->Volume(), 0.3f);
    p->musicSlider.Get()->SetValue(0.9f);
    p->OnPopupClose();

    Restart();  // the store is saved, dropped and opened again
    EXPECT_FLOAT_EQ(Stored("fx_sound"), 0.2f);
    EXPECT_FLOAT_EQ(Stored("music_sound"), 0.9f);
    // Created after the restart with no slider moved, so its volume can only come from the saved
    // value.
    AudioSource* later = SoundWith<AudioVolumeController>("later");
    EXPECT_FLOAT_EQ(later->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(later->GetObject().GetComponent<AudioVolumeController>()->volume, 0.2f);
    // 0.2 from the store times 2.0 gives 0.4.
    EXPECT_FLOAT_EQ(SoundWith<FXSoundController>("later_loud", 2.0f)->Volume(), 0.4f);
}

TEST_F(SoundSettingsTest, TheLevelMusicFollowsThePopupOpenOverTheLevelAndAdvertisements) {
    // The rig brings its own music source, and its music is already playing when the pop-up opens
    // over it.
    Object* rig = Object::Instantiate(CameraRigPrefab(), nullptr, {0.0f, 0.0f});
    Frames(1);
    auto* music = rig->GetComponent<AudioSource>();
    ASSERT_TRUE(music->IsPlaying());
    EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
    SettingsPopup* p = OpenPopup();
    p->musicSlider.Get()->SetValue(0.3f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    p->fxSoundSlider.Get()->SetValue(0.9f);  // effects leave the music alone
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    SoundSettingsLink::AdvertisementStarted.Raise();
    EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
    SoundSettingsLink::AdvertisementEnded.Raise();
    // Returning to 0.3 instead of the default 0.5 shows that the player's choice survives the
    // silence.
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
}

TEST_F(SoundSettingsTest, ClosingAnnouncesItAndRemovesThePopup) {
    SettingsPopup* p = OpenPopup();
    int closed = 0;
    Subscription s = SettingsPopup::ClosedSettingsPopup.Subscribe([&] { ++closed; });
    // A Ref reads as null once its object is destroyed, whereas the raw pointer p would be left
    // dangling.
    Ref<Object> root(&p->GetObject());
    Button* close =
        SceneManager::Find("Canvas/SettingsPopup/Box/CloseButton")->GetComponent<Button>();
    close->onClick.Raise();
    // The removal is checked after a frame has run, not straight after the click.
    Frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(root.Get(), nullptr);
}

TEST_F(SoundSettingsTest, AButtonClicksAtTheEffectsVolume) {
    KeyValueStore::Main().SetFloat("fx_sound", 0.3f);
    Object* canvas = UiFactory::Canvas("Canvas");
    Button* b =
        UiFactory::ButtonWithLabel(canvas, "Go", "GO", {0, 0}, {100, 50}, UiFactory::kGreen);
    Frames(1);
    // Drops anything recorded so far, so that the click is the only entry counted.
    AudioOutput::Current().ClearHistory();
    b->onClick.Raise();
    // Must be fatal: reading entry 0 of an empty history would be undefined.
    ASSERT_EQ(AudioOutput::Current().History().size(), 1u);
    EXPECT_EQ(AudioOutput::Current().History()[0].clip, "ui_button");
    EXPECT_FLOAT_EQ(AudioOutput::Current().History()[0].volume, 0.3f);
}

namespace {
// Menu scenes with the music object, and a play scene without one.
class MenuMusicTest : public SoundSettingsTest {
  protected:
    // Both menus run the same music builder, so going from one to the other asks for the music a
    // second time. The base set-up comes first because the scenes and the audio history belong to
    // the game it prepares.
    void SetUp() override {
        SoundSettingsTest::SetUp();
        for (const char* menu : {"Scenes/TestMenu", "Scenes/TestMap"})
            SceneManager::Register(menu, [](SceneBuild&) { BuildMenuMusic(); });
        SceneManager::Register("Scenes/Level", [](SceneBuild&) {});
        AudioOutput::Current().ClearHistory();
    }
    // Checked after the base tear-down: a static Instance left set would carry over into the next
    // test.
    void TearDown() override {
        SoundSettingsTest::TearDown();
        EXPECT_EQ(MenuAudioSource::Instance, nullptr);
    }
    // A failed assertion here ends only this helper, and the calling test carries on.
    void Load(const char* path) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(path));
        Frames(1);
    }
    // Null while no music object exists, so tests check for that before they use the source.
    AudioSource* Music() {
        return MenuAudioSource::Instance ? MenuAudioSource::Instance->audioSource.Get() : nullptr;
    }
};
}  // namespace

TEST_F(MenuMusicTest, OneLoopPlaysOnAcrossMenusStopsInALevelAndComesBack) {
    KeyValueStore::Main().SetFloat("music_sound", 0.7f);
    Load("Scenes/TestMenu");
    // Kept to compare identity after each scene change.
    MenuAudioSource* music = MenuAudioSource::Instance;
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.7f);

    Load("Scenes/TestMap");
    EXPECT_EQ(MenuAudioSource::Instance, music);  // the same object, not restarted
    EXPECT_TRUE(Music()->IsPlaying());
    // Two menus have each asked for the music, yet the clip was started once.
    EXPECT_EQ(AudioOutput::Current().CountPlayed("menu_music"), 1);

    Load("Scenes/Level");
    // The level switches the object off without destroying it, which is why the pointer can still
    // be used here and is found again in the next menu.
    EXPECT_FALSE(music->GetObject().ActiveSelf());
    EXPECT_FALSE(Music()->IsPlaying());

    Load("Scenes/TestMenu");
    EXPECT_EQ(MenuAudioSource::Instance, music);
    EXPECT_TRUE(music->GetObject().ActiveSelf());
    EXPECT_TRUE(Music()->IsPlaying());
}

TEST_F(MenuMusicTest, SilentDuringAnAdvertisementAndFollowsTheSlider) {
    Load("Scenes/TestMenu");
    ASSERT_NE(Music(), nullptr);
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);
    SoundSettingsLink::AdvertisementStarted.Raise();
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.0f);
    SoundSettingsLink::AdvertisementEnded.Raise();
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);

    // Opened in the menu scene, where the music object is active and hears the slider.
    SettingsPopup* p = OpenPopup();
    p->musicSlider.Get()->SetValue(0.25f);
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.25f);
    // In a level the music object is switched off and no longer listens.
    Load("Scenes/Level");
    SoundSettingsLink::AdvertisementEnded.Raise();
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.25f);
}
