/*
 * Draws a planet tile in one of three states and holds the unlock rule that the map's teaser
 * shares. BuildPlanetView stores the tile's data and redraws; the state is read from
 * GameController at that moment, so a tile has to be updated again after the selection or the
 * progress changes. A tap only raises PlanetSelected.
 */
#include "hub/PlanetStage.h"

#include "core/GameController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* x = o.Get()) x->SetActive(shown);
}
}  // namespace

bool PlanetStage::IsPlanetAvailable(int id) {
    if (id == 0) return true;
    GameController* g = GameController::Instance;
    if (!g) return false;
    const auto& planets = g->planetsCollection.PlanetParameters;
    // Only the index of the planet before is checked: with 3 planets, id 3 is still answered, from
    // planet 2.
    if (id - 1 < 0 || id - 1 >= static_cast<int>(planets.size())) return false;
    const LevelsCollection& before = planets[id - 1].levelsCollection;
    // A previous planet without levels counts as completed, since 0 >= 0.
    return g->GetCompletedLevelsForPlanet(before.worldName) >=
           static_cast<int>(before.levelParameters.size());
}

void PlanetStage::BuildPlanetView(const std::string& inputPlanetName,
                                  const std::string& inputPlanetImage, int planetIdentifier,
                                  int inputCoinsPrice) {
    planetName = inputPlanetName;
    planetImage = inputPlanetImage;
    planetId = planetIdentifier;
    coinsPrice = inputCoinsPrice;
    UpdatePlanetView();
}

bool PlanetStage::isPlanetSelected() const {
    GameController* g = GameController::Instance;
    // The match is by name, so the tile must be built with the same name that the planet's level
    // collection carries.
    return g && g->selectedPlanetLevelCollection.worldName == planetName;
}

bool PlanetStage::isAvailable() const {
    return IsPlanetAvailable(planetId);
}

void PlanetStage::UpdatePlanetView() {
    if (Image* i = planetImageObject.Get()) i->sprite = planetImage;
    if (Text* t = planetNameTextField.Get()) t->text = planetName;
    // Selected is tested first and so wins over locked. Each branch sets all three groups, because
    // the tile may be coming from either of the other states.
    if (isPlanetSelected()) {
        Show(selected, true);
        Show(purchasedNotSelected, false);
        Show(notPurchased, false);
    } else if (isAvailable()) {
        Show(selected, false);
        Show(notPurchased, false);
        Show(purchasedNotSelected, true);
    } else {
        Show(selected, false);
        Show(purchasedNotSelected, false);
        Show(notPurchased, true);
        GameController* g = GameController::Instance;
        std::string previous;
        if (g && planetId >= 1 &&
            planetId - 1 < static_cast<int>(g->planetsCollection.PlanetParameters.size()))
            previous = g->planetsCollection.PlanetParameters[planetId - 1].name;
        if (Text* t = todoText.Get())
            t->text = "Complete all levels on the " + previous + " to unlock";
    }
}

void PlanetStage::SelectClicked() {
    PlanetSelected.Raise(planetId);
}
