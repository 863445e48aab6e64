/*
 * Fills the stage-completed screen from the selected level and reveals the earned stars on a
 * timer. Start does the fixed part in one pass and hides the stars, then StarRoutine works across
 * frames and sets starsShown_ at its end. The weapons and upgrades handlers save the hub tab to
 * the key-value store before raising their event, so listeners already find it there.
 */
#include "level/StageCompletedPanel.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "core/GameController.h"
#include "level/PlayController.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void StoreHubTab(const std::string& tab) {
    KeyValueStore& store = KeyValueStore::Main();
    store.SetString("MainPageTabName", tab);
    store.Save();
}
}  // namespace

void StageCompletedPanel::Start() {
    volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f);
    // The callback re-reads the store, so a volume changed while the panel is open applies from
    // the next star's sound.
    soundSettings_ = SoundSettingsLink::Subscribe(
        [this] { volume = KeyValueStore::Main().GetFloat("fx_sound", 0.5f); });
    GameController* g = GameController::Instance;
    // The id counts from zero: id 4 reads "STAGE 5 COMPLETED!". Without a game state it falls back
    // to 0.
    const int id = g ? g->selectedLevelId : 0;
    if (Text* t = stageCompletedText.Get())
        t->text = "STAGE " + std::to_string(id + 1) + " COMPLETED!";
    // The conditional yields a temporary list, which the const reference keeps alive until Start
    // returns.
    const auto& levels =
        g ? g->selectedPlanetLevelCollection.levelParameters : std::vector<LevelParameters>{};
    // With 10 levels, id 8 still has a next stage and id 9 is the last. An empty list counts as
    // last too, and the !last test below then keeps levels[id + 1] from being read out of range.
    const bool last = id + 1 >= static_cast<int>(levels.size());
    if (Object* next = nextStageButton.Get()) next->SetActive(!last);
    if (Object* boss = bossImage.Get())
        boss->SetActive(!last && levels[static_cast<size_t>(id + 1)].isBossLevel);
    for (const Ref<Object>* s : {&star1, &star2, &star3})
        if (Object* o = s->Get()) o->SetActive(false);
    // Matches the initial false of isStarsHelpTextViewed, so the first toggle shows the
    // descriptions.
    if (Object* d = starsDescriptions.Get()) d->SetActive(false);
    StartRoutine(StarRoutine());
}

void StageCompletedPanel::PlayStarSound() {
    if (!starAppearSound) return;
    Camera* camera = Camera::Main();
    Vec2 at = camera ? camera->GetObject().transform.Position() : Vec2{};
    AudioSource::PlayClipAtPoint(starAppearSound, at, volume);
}

Routine StageCompletedPanel::StarRoutine() {
    GameController* g = GameController::Instance;
    // The row of the level just completed: its latest stars, whatever its best.
    const int stars =
        g ? g->GetOrCreateLevelProgress(g->selectedPlanetLevelCollection.worldName,
                                        PlayController::BuildLevelParameters().levelNumber)
                .starsLatest
          : 1;
    co_await WaitForSeconds{1.0};
    const Ref<Object>* order[] = {&star1, &star2, &star3};
    // Never more than three stars. For 2 stars the sounds come at about 1.0 s and 1.55 s, each
    // star 0.05 s after its sound, and starsShown_ turns true at about 2.1 s. With 0 stars the
    // flag is set right after the first second.
    for (int i = 0; i < 3 && i < stars; ++i) {
        PlayStarSound();
        co_await WaitForSeconds{0.05};
        if (Object* o = order[i]->Get()) o->SetActive(true);
        co_await WaitForSeconds{0.5};
    }
    starsShown_ = true;
}

void StageCompletedPanel::ClickWeapons() {
    StoreHubTab("WEAPONS");
    WeaponsButtonClicked.Raise();
}

void StageCompletedPanel::ClickUpgrades() {
    StoreHubTab("UPGRADES");
    UpgradesButtonClicked.Raise();
}

void StageCompletedPanel::ToggleStarsDescriptions() {
    isStarsHelpTextViewed = !isStarsHelpTextViewed;
    if (Object* d = starsDescriptions.Get()) d->SetActive(isStarsHelpTextViewed);
}

void StageCompletedPanel::CloseLooksItemPopup() {
    if (Object* p = looksItemPopup.Get()) p->SetActive(false);
}

void StageCompletedLooksItemSlot::Start() {
    if (Image* i = icon.Get()) i->sprite = looksItem.icon.path;
    // A slot marked newLevel keeps the type image it was authored with.
    if (newLevel) return;
    // The order must follow the numeric values of the item type, which serves as the index; a type
    // outside 0 to 4 leaves the image alone.
    const std::string* byType[] = {&helmetSprite, &armorSprite, &headSprite, &hairSprite,
                                   &eyesSprite};
    const int type = static_cast<int>(looksItem.type);
    if (Image* t = typeImage.Get(); t && type >= 0 && type < 5) t->sprite = *byType[type];
}
