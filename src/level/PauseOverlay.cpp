/*
 * Writes the pause title; without a GameController the planet name is empty and only " Stage " and
 * the number remain.
 */
#include "level/PauseOverlay.h"

#include "core/GameController.h"
#include "platform/ui/Text.h"

void PauseOverlay::ConfigureTitle(int levelNumber) {
    GameController* g = GameController::Instance;
    const std::string world = g ? g->selectedPlanetLevelCollection.worldName : std::string();
    if (Text* t = pausePanelTitleText.Get())
        t->text = world + " Stage " + std::to_string(levelNumber);
}
