/*
 * Fills one weapon tile and chooses which of its three state groups is visible. BuildWeaponView
 * stores the values it is given and ends in UpdateWeaponView, which asks GameController about
 * ownership and the equipped weapon on each call, so the tile caches neither. The click handlers
 * change nothing here: they raise class-wide events carrying the stored values, and the tile looks
 * different only after UpdateWeaponView runs again.
 */
#include "hub/Weapon.h"

#include <algorithm>

#include "core/GameController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* x = o.Get()) x->SetActive(shown);
}
}  // namespace

void Weapon::BuildWeaponView(const std::string& inputWeaponName, const std::string& weaponImage,
                             int inputCoinsPrice, const std::string& description,
                             bool inputIsPurchasedWithGems, int inputGemsPrice) {
    if (Text* t = descriptionText.Get()) t->text = description;
    weaponName = inputWeaponName;
    weaponsImage = weaponImage;
    coinsPrice = inputCoinsPrice;
    isPurchasedWithGems = inputIsPurchasedWithGems;
    gemsPrice = inputGemsPrice;
    UpdateWeaponView();
}

bool Weapon::isWeaponEquipped() const {
    GameController* g = GameController::Instance;
    return g && g->equippedWeapon() == weaponName;
}

// Without a GameController the weapon counts as not owned, so the tile falls back to its for-sale
// look.
bool Weapon::isPurchased() const {
    GameController* g = GameController::Instance;
    if (!g) return false;
    auto owned = g->purchasedWeapons();
    return std::find(owned.begin(), owned.end(), weaponName) != owned.end();
}

void Weapon::UpdateWeaponView() {
    if (Image* i = weaponImageObject.Get()) i->sprite = weaponsImage;
    if (Text* t = weaponNameTextField.Get()) t->text = weaponName;
    // Equipped is tested before owned, because the equipped weapon can be in the purchased list as
    // well and must not get an equip control.
    if (isWeaponEquipped()) {
        Show(equipped, true);
        Show(purchasedNotEquipped, false);
        Show(notPurchased, false);
    } else if (isPurchased()) {
        Show(equipped, false);
        Show(notPurchased, false);
        Show(purchasedNotEquipped, true);
    } else {
        Show(equipped, false);
        Show(purchasedNotEquipped, false);
        Show(notPurchased, true);
        if (Text* t = weaponPrice.Get())
            t->text = std::to_string(isPurchasedWithGems ? gemsPrice : coinsPrice);
        Show(gemImage, isPurchasedWithGems);
        Show(coinImage, !isPurchasedWithGems);
    }
}

void Weapon::PurchaseClicked() {
    WeaponPurchased.Raise(weaponName, coinsPrice, isPurchasedWithGems, gemsPrice);
}

void Weapon::SelectClicked() {
    WeaponSelected.Raise(weaponName, coinsPrice, isPurchasedWithGems, gemsPrice);
}
