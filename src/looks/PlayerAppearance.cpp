#include "looks/PlayerAppearance.h"

#include "core/GameController.h"
#include "platform/engine/Log.h"

void PlayerAppearance::Start() {
    RenderPlayerAppearance();
}

void PlayerAppearance::RenderPlayerAppearance() {
    GameController* game = GameController::Instance;
    if (!game) {
        Log::Warning(Name() + ": no game state to draw the player's look from");
        return;
    }
    DrawFigure({game->currentHelmet(), game->currentClothes(), game->currentFace(),
                game->currentHair(), game->currentEyes()});
}

void PlayerAppearance::EquipLooksItem(const LooksItemParameters& looksItem) {
    PutOn(looksItem);
}
