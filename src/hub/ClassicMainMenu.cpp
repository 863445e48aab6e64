/*
 * Fills the menu once from the game's state, creates an entry for each configured planet and picks
 * one as the selection. A tap on an entry comes back through the static PlanetClicked event, which
 * is heard only while the menu is enabled. Selecting a planet also hands its level collection to
 * GameController, and this happens before the scene change that a tap starts. The play control
 * works from the same selection, so it does nothing until a planet is selected.
 */
#include "hub/ClassicMainMenu.h"

#include <algorithm>

#include "core/GameController.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Both helpers skip null objects, so the result of FindChild can be passed straight in and an
// entry that lacks a child is still filled as far as possible.
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(Object* o, const std::string& text) {
    if (o)
        if (Text* t = o->GetComponent<Text>()) t->text = text;
}
}  // namespace

void MainMenuController::OnEnable() {
    // The event is static and can outlive this menu, and the handler captures this, so the
    // subscription must be dropped in OnDisable.
    clicks_ = PlanetEntry::PlanetClicked.Subscribe([this](int id) { OnPlanetClicked(id); });
}

void MainMenuController::OnDisable() {
    clicks_.Reset();
}

void MainMenuController::Start() {
    GameController* game = GameController::Instance;
    if (!game) return;
    if (Text* t = userLevelText.Get()) t->text = std::to_string(game->userLevel());
    const int done = game->XpCompletedForNextLevel();
    const int needed = game->XpTotalForNextLevel();
    if (Text* t = userLevelProgressText.Get())
        t->text = std::to_string(done) + "/" + std::to_string(needed);
    // The bar shows the share of xp gathered towards the next level: 30 of 120 gives 0.25. A
    // needed amount of 0 shows an empty bar instead of dividing by zero.
    if (Slider* s = userLevelSlider.Get())
        s->SetValue(needed > 0 ? static_cast<float>(done) / static_cast<float>(needed) : 0.0f);
    if (Text* t = coinsAmountText.Get()) t->text = std::to_string(game->availableCoins());
    if (Text* t = gemsAmountText.Get()) t->text = std::to_string(game->availableGems());

    const auto& list = planetsCollection.PlanetParameters;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        if (!planetPrefab) break;
        const PlanetParameters& planet = list[i];
        Object* entry = Object::Instantiate(planetPrefab, planetsParent.Get());
        // The id is the planet's index in the collection. It also equals the entry's index in
        // planets, which SelectPlanetWithId relies on to mark the right entry.
        if (auto* e = entry->GetComponent<PlanetEntry>()) e->planetId = i;
        // Must come before the selection below, because SelectPlanetWithId only reaches entries
        // already in planets.
        planets.emplace_back(entry);
        if (Object* img = entry->FindChild("Planet_Image"))
            if (Image* image = img->GetComponent<Image>()) image->sprite = planet.image.path;
        SetText(entry->FindChild("Text_Planet_Name"), planet.name);
        Object* select = entry->FindChild("Select");
        Show(select, false);

        const int completed = game->GetCompletedLevelsForPlanet(planet.name);
        const int levels = static_cast<int>(planet.levelsCollection.levelParameters.size());
        // The first planet with levels left takes the selection, and the flag stops later planets
        // from taking it over. With 10 of 10 levels done on planet 0 and 3 of 10 on planet 1,
        // planet 0 is selected provisionally by the unlocked branch below, then planet 1 replaces
        // it for good.
        if (completed < levels && !planetSelectedByNotCompletedLevels) {
            planetSelectedByNotCompletedLevels = true;
            SelectPlanetWithId(i);
        }
        Object* lock = entry->FindChild("Icon_Lock");
        Object* required = entry->FindChild("Text_Required_Level");
        if (game->userLevel() < planet.requiredLevel) {
            Show(lock, true);
            Show(required, true);
            SetText(required, "Required Level " + std::to_string(planet.requiredLevel));
            Show(select, false);
        } else {
            // Fallback while no unfinished planet has been found: each unlocked one replaces the
            // previous, so when all are finished the last unlocked planet stays selected.
            if (!planetSelectedByNotCompletedLevels) SelectPlanetWithId(i);
            Show(lock, false);
            Show(required, false);
        }
    }
}

// Walks all entries so that the previous marker goes out as the new one lights up. An id outside
// the list hides every marker and leaves the game's level collection unchanged.
void MainMenuController::SelectPlanetWithId(int planetId) {
    selectedPlanetId = planetId;
    for (int i = 0; i < static_cast<int>(planets.size()); ++i)
        if (Object* entry = planets[i].Get()) Show(entry->FindChild("Select"), i == planetId);
    const auto& list = planetsCollection.PlanetParameters;
    if (GameController* game = GameController::Instance;
        game && planetId >= 0 && planetId < static_cast<int>(list.size()))
        game->selectedPlanetLevelCollection = list[planetId].levelsCollection;
}

void MainMenuController::OnPlanetClicked(int planetId) {
    const auto& list = planetsCollection.PlanetParameters;
    GameController* game = GameController::Instance;
    if (!game || planetId < 0 || planetId >= static_cast<int>(list.size())) return;
    if (game->userLevel() < list[planetId].requiredLevel) return;  // locked: taps are ignored
    SelectPlanetWithId(planetId);
    SceneManager::LoadSceneAsync("Scenes/SelectLevel");
}

void MainMenuController::OnWeaponsEditorClicked() {
    SceneManager::LoadSceneAsync("Scenes/WeaponsEditor");
}

void MainMenuController::OnLooksEditorButtonClick() {
    SceneManager::LoadSceneAsync("Scenes/LooksEditor");
}

void MainMenuController::OnShopClicked() {
    SceneManager::LoadSceneAsync("Scenes/Shop");
}

void MainMenuController::OnStatsClicked() {
    SceneManager::LoadSceneAsync("Scenes/Stats");
}

void MainMenuController::OnPlayButtonClicked() {
    GameController* game = GameController::Instance;
    const auto& list = planetsCollection.PlanetParameters;
    if (!game || selectedPlanetId < 0 || selectedPlanetId >= static_cast<int>(list.size())) return;
    const PlanetParameters& planet = list[selectedPlanetId];
    // The count of completed levels doubles as the zero-based index of the next one: 3 completed
    // of 10 gives index 3, and 10 of 10 is clamped to 9. The inner max keeps the upper bound at 0
    // for a planet without levels, since std::clamp requires a range that is not reversed.
    const int levels = static_cast<int>(planet.levelsCollection.levelParameters.size());
    // A planet played to its end replays its last level rather than one past it.
    game->selectedLevelId =
        std::clamp(game->GetCompletedLevelsForPlanet(planet.name), 0, std::max(0, levels - 1));
    SceneManager::LoadSceneAsync("Scenes/Level");
}
