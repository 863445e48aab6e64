/*
 * Shows or hides the lobby's two "new" tags by asking GameController what can be bought or
 * upgraded. Each button checks at its start and again on every UpdateMenuEvent raised while it is
 * enabled; without a GameController the tag is hidden.
 */
#include "hub/NewTags.h"

#include "core/GameController.h"
#include "hub/AllInOneMenuController.h"

void WeaponsButton::UpdateTag() {
    GameController* g = GameController::Instance;
    if (Object* t = newTag.Get()) t->SetActive(g && !g->NextWeaponAvailableForPurchase().empty());
}
void WeaponsButton::OnEnable() {
    sub_ = AllInOneMenuController::UpdateMenuEvent.Subscribe([this] { UpdateTag(); });
}
void WeaponsButton::OnDisable() {
    sub_.Reset();
}

void UpgradesButton::UpdateTag() {
    GameController* g = GameController::Instance;
    if (Object* t = newTag.Get()) t->SetActive(g && g->IsWeaponsUpgradeAvailable());
}
void UpgradesButton::OnEnable() {
    sub_ = AllInOneMenuController::UpdateMenuEvent.Subscribe([this] { UpdateTag(); });
}
void UpgradesButton::OnDisable() {
    sub_.Reset();
}
