/*
 * Draws the player's look from the game state on start, then puts tapped editor items on the
 * figure while the component is enabled. The subscription lives from OnEnable to OnDisable.
 */
#include "looks/PlayerAppearance.h"

#include "core/GameController.h"
#include "looks/LooksEditorSlot.h"
#include "platform/engine/Log.h"

void PlayerAppearance::Start() {
    RenderPlayerAppearance();
}

void PlayerAppearance::OnEnable() {
    slotClicks_ = LooksEditorSlot::LooksSlotClickedEvent.Subscribe(
        [this](LooksItemParameters item) { EquipLooksItem(item); });
}

void PlayerAppearance::OnDisable() {
    // Ends the subscription, whose callback holds `this`.
    slotClicks_.Reset();
}

void PlayerAppearance::RenderPlayerAppearance() {
    GameController* game = GameController::Instance;
    // Without game state the figure stays as it was.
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
