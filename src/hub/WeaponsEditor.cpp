/*
 * Runs the weapons editor: one slot per configured weapon, a details area for the selected one,
 * and the buy, equip and upgrade actions. Start creates the slots and selects the equipped weapon.
 * After that, each handler that changes the selection or the player's purchases calls Draw, which
 * repaints everything from GameController, so no displayed value has to be updated by hand. A slot
 * tap travels through the class-wide event of WeaponSlot to the controller, which listens only
 * while enabled. The selected name and the upgradeButtonClicked flag together decide what the
 * details area offers.
 */
#include "hub/WeaponsEditor.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "monetisation/NotificationsController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Character.h"
#include "platform/kit/KitLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
void Show(const Ref<Object>& o, bool shown) {
    Show(o.Get(), shown);
}
// Passes null through, so a lookup under a missing parent gives null, which Show and SetText then
// ignore.
Object* Child(Object* o, const char* path) {
    return o ? o->FindChild(path) : nullptr;
}
void SetText(Object* o, const std::string& text) {
    if (o)
        if (Text* t = o->GetComponent<Text>()) t->text = text;
}
}  // namespace

void WeaponSlot::OnWeaponSlotClick() {
    weaponSlotButtonClicked.Raise(weaponName);
}

// The growth is linear on the base price, not compounded, and level is the one the weapon has now.
// With a base of 50, level 1 costs 50, level 2 gives 57.5 and is cut to 57, and level 3 costs 65.
int WeaponsController::UpgradePrice(int basePrice, int level) {
    const double base = static_cast<double>(basePrice);
    return static_cast<int>(std::floor(base + (level - 1) * 0.15 * base));
}

void WeaponsController::OnEnable() {
    clicks_ = WeaponSlot::weaponSlotButtonClicked.Subscribe(
        [this](std::string name) { OnWeaponSlotClick(name); });
}

// The handler captures this controller, so the subscription has to be dropped here for a disabled
// editor to stop reacting to taps.
void WeaponsController::OnDisable() {
    clicks_.Reset();
}

// Needs a live GameController, as it does not check the instance. The list is fetched anew on each
// call, so a purchase made a moment ago already counts.
bool WeaponsController::Owned(const std::string& name) const {
    const std::vector<std::string> owned = GameController::Instance->purchasedWeapons();
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

void WeaponsController::Start() {
    GameController* game = GameController::Instance;
    if (!game) return;
    selectedWeapon = game->equippedWeapon();
    // The map keeps the addresses of the sprite groups, not copies, so it relies on the collection
    // leaving its groups in place while the editor lives. If the collection is not found, the map
    // stays empty and the hero is drawn without a weapon.
    if (SpriteCollection* sprites =
            KitLibrary::Main().FindSpriteCollection(weaponsCollection.spriteCollection.name))
        for (const SpriteGroup& g : sprites->Groups(KitPart::Firearm2H)) weaponSprites[g.name] = &g;
    // Weapon names act as keys and should be unique: a repeated name replaces the earlier slot in
    // the map, and the earlier object is then no longer redrawn. A missing prefab, or one without
    // a WeaponSlot, ends the loop, but Draw still runs.
    for (const WeaponParameters& w : weaponsCollection.weaponParameters) {
        if (!weaponsSlotPrefab) break;
        Object* o = Object::Instantiate(weaponsSlotPrefab, weaponsSlotsContainer.Get());
        auto* slot = o->GetComponent<WeaponSlot>();
        if (!slot) break;
        o->name = w.name;
        slot->weaponName = w.name;
        // The slot holds its own copy of the parameters, and the buy and upgrade handlers read
        // prices and limits from that copy.
        slot->weaponParameters = w;
        if (Object* item = o->FindChild("Slot_Item/Item"))
            if (Image* img = item->GetComponent<Image>()) img->sprite = w.icon.path;
        slots[w.name] = slot;
    }
    Draw();
}

void WeaponsController::Draw() {
    GameController* game = GameController::Instance;
    if (!game) return;
    if (Character* c = player.Get()) {
        auto it = weaponSprites.find(selectedWeapon);
        // A weapon without a sprite group equips null instead of leaving the previously selected
        // weapon in the hero's hands.
        c->Equip(EquipmentPart::Firearm2H, it == weaponSprites.end() ? nullptr : it->second);
    }
    if (Text* t = coinsCountText.Get()) t->text = std::to_string(game->availableCoins());
    if (Text* t = gemsCountText.Get()) t->text = std::to_string(game->availableGems());
    for (auto& [name, ref] : slots)
        if (WeaponSlot* slot = ref.Get()) DrawSlot(*slot);
}

// Puts the slot into one of three looks: owned with its level, locked with the level that unlocks
// it, or for sale with a price. Each branch sets all six child objects, because a slot can move
// from one look to another between draws.
void WeaponsController::DrawSlot(WeaponSlot& slot) {
    GameController& game = *GameController::Instance;
    const WeaponParameters& w = slot.weaponParameters;
    Object* item = slot.GetObject().FindChild("Slot_Item");
    const bool selected = slot.weaponName == selectedWeapon;
    // Focus follows the selection while the check mark follows the equipped weapon, so the two can
    // sit on different slots.
    Show(Child(item, "Focus"), selected);
    Show(Child(item, "SelectedCheck"), slot.weaponName == game.equippedWeapon());
    // The details are painted only from the selected weapon's slot. If the selected name has no
    // slot, the details area keeps its former content.
    if (selected) DrawDetails(w);

    Object* lock = Child(item, "Icon_Lock");
    Object* levelText = Child(item, "Text_Lv");
    Object* coin = Child(item, "Icon_Coin");
    Object* price = Child(item, "Text_Price");
    Object* gem = Child(item, "Icon Gem");
    Object* weaponLevel = Child(item, "Text_Weapon_Lv");
    // Ownership is tested before the unlock level, so an owned weapon is shown as owned even when
    // the player's level is below its unlock level.
    if (Owned(slot.weaponName)) {
        for (Object* o : {lock, levelText, coin, price, gem}) Show(o, false);
        Show(weaponLevel, true);
        SetText(weaponLevel, "Lv. " + std::to_string(game.GetPurchasedWeaponLevel(w.name)));
        return;
    }
    Show(weaponLevel, false);
    if (game.userLevel() < w.unlockLevel) {
        Show(lock, true);
        Show(levelText, true);
        SetText(levelText, "Lv. " + std::to_string(w.unlockLevel));
        for (Object* o : {price, coin, gem}) Show(o, false);
        return;
    }
    Show(lock, false);
    Show(levelText, false);
    Show(price, true);
    SetText(price, std::to_string(w.isPurchasedWithGems ? w.priceGems : w.priceCoins));
    Show(gem, w.isPurchasedWithGems);
    Show(coin, !w.isPurchasedWithGems);
}

// Fills in the statistics, then shows exactly one of six action groups. The order of the tests
// matters: not owned (buy or locked), owned but not equipped, top level, upgrade offered, upgrade
// awaiting confirmation. A weapon must therefore be equipped before it can be upgraded from here.
void WeaponsController::DrawDetails(const WeaponParameters& w) {
    GameController& game = *GameController::Instance;
    const int level = game.GetPurchasedWeaponLevel(w.name);
    const int damage = game.GetWeaponDamage(w.name, level);
    const int fireRate = game.GetWeaponFireRate(w.name, level);
    const int bulletSpeed = game.GetWeaponBulletSpeed(w.name, level);
    if (Text* t = itemName.Get()) t->text = w.name;
    SetText(Child(damageGroup.Get(), "Value"), std::to_string(damage));
    SetText(Child(fireRateGroup.Get(), "Value"), std::to_string(fireRate));
    SetText(Child(bulletSpeedGroup.Get(), "Value"), std::to_string(bulletSpeed));
    SetText(Child(accuracyGroup.Get(), "Value"), std::to_string(w.accuracy));
    // Hides the gains left over from an earlier confirmation view; only the confirmation step at
    // the end shows them again.
    for (const Ref<Object>* g : {&damageGroup, &fireRateGroup, &bulletSpeedGroup, &accuracyGroup})
        Show(Child(g->Get(), "Upgrade_Info"), false);

    const Ref<Object>* groups[] = {&equipGroup,          &buyGroup,      &upgradeGroup,
                                   &confirmUpgradeGroup, &maxLevelGroup, &lockedItemGroup};
    // Compares the addresses of the Ref members, not the objects they refer to, so the argument
    // must point to one of the members listed in groups. Otherwise all six are hidden.
    auto only = [&](const Ref<Object>* shown) {
        for (const Ref<Object>* g : groups) Show(*g, g == shown);
    };
    const bool owned = Owned(w.name);
    if (!owned) {
        if (game.userLevel() >= w.unlockLevel) {
            only(&buyGroup);
            SetText(Child(buyGroup.Get(), "Buy text"),
                    "Buy " + w.name + " for " +
                        (w.isPurchasedWithGems ? std::to_string(w.priceGems) + " gems?"
                                               : std::to_string(w.priceCoins) + " coins?"));
        } else {
            only(&lockedItemGroup);
            SetText(Child(lockedItemGroup.Get(), "Locked_text"),
                    "Reach level " + std::to_string(w.unlockLevel) + " to unlock.");
        }
        return;
    }
    if (w.name != game.equippedWeapon()) {
        only(&equipGroup);
        return;
    }
    if (Text* t = itemName.Get()) t->text = w.name + " (Level " + std::to_string(level) + ")";
    // At the top level nothing more can be bought, whatever was pressed before.
    if (level >= kMaxLevel) {
        only(&maxLevelGroup);
        return;
    }
    if (!upgradeButtonClicked) {
        only(&upgradeGroup);
        return;
    }
    // The price comes from the same function and level that the confirm handler uses, so the text
    // matches the charge. At level 3 with an upgrade price of 100 coins it reads "Confirm upgrade
    // to level 4 for 130 coins".
    only(&confirmUpgradeGroup);
    const bool gems = w.isUpgradedWithGems;
    const int price = UpgradePrice(gems ? w.upgradePriceGems : w.upgradePriceCoins, level);
    SetText(Child(confirmUpgradeGroup.Get(), "Confirm Upgrade text"),
            "Confirm upgrade to level " + std::to_string(level + 1) + " for " +
                std::to_string(price) + (gems ? " gems" : " coins"));
    // Asking for level + 1 stays within the level range, because the top level has already
    // returned above. Damage rising from 20 to 23 is shown as 23 with "(+3)". Accuracy has no row,
    // as it does not depend on the level.
    const struct {
        const Ref<Object>* group;
        int now;
        int next;
    } rows[] = {{&damageGroup, damage, game.GetWeaponDamage(w.name, level + 1)},
                {&fireRateGroup, fireRate, game.GetWeaponFireRate(w.name, level + 1)},
                {&bulletSpeedGroup, bulletSpeed, game.GetWeaponBulletSpeed(w.name, level + 1)}};
    for (const auto& r : rows) {
        SetText(Child(r.group->Get(), "Value"), std::to_string(r.next));
        Object* info = Child(r.group->Get(), "Upgrade_Info");
        Show(info, true);
        SetText(info, "(+" + std::to_string(r.next - r.now) + ")");
    }
}

void WeaponsController::OnWeaponSlotClick(const std::string& weaponName) {
    // Choosing a slot cancels a pending confirmation, so the next weapon starts with its plain
    // upgrade offer.
    upgradeButtonClicked = false;
    selectedWeapon = weaponName;
    Draw();
}

void WeaponsController::OnUpgradeButtonClicked() {
    upgradeButtonClicked = true;
    Draw();
}

// Hides the hero while the pop-up is open; ClosePurchasePopup reverses both changes.
void WeaponsController::ShowMessage(const std::string& title) {
    Show(playerObject, false);
    if (Text* t = purchasePopupTitle.Get()) t->text = title;
    Show(purchasePopup, true);
}

// Checks ownership, top level and funds again instead of relying on which button was visible. When
// funds are short it returns before anything is changed, and the confirmation stays pending behind
// the message.
void WeaponsController::OnConfirmUpgradeButtonClicked() {
    GameController& game = *GameController::Instance;
    auto it = slots.find(selectedWeapon);
    if (it == slots.end() || !it->second) return;
    const WeaponParameters& w = it->second->weaponParameters;
    const int level = game.GetPurchasedWeaponLevel(w.name);
    if (!Owned(w.name) || level >= kMaxLevel) return;  // only an owned weapon below the top
    if (w.isUpgradedWithGems) {
        const int price = UpgradePrice(w.upgradePriceGems, level);
        if (game.availableGems() < price) return ShowMessage("Not enough gems");
        game.availableGems(game.availableGems() - price);
    } else {
        const int price = UpgradePrice(w.upgradePriceCoins, level);
        if (game.availableCoins() < price) return ShowMessage("Not enough coins");
        game.availableCoins(game.availableCoins() - price);
    }
    game.SetPurchasedWeaponLevel(w.name, level + 1);
    // Cleared before Draw so that the details return to the upgrade offer, and each further level
    // needs its own confirmation.
    upgradeButtonClicked = false;
    Draw();
}

void WeaponsController::OnBuyButtonClicked() {
    GameController& game = *GameController::Instance;
    auto it = slots.find(selectedWeapon);
    if (it == slots.end() || !it->second) return;
    const WeaponParameters& w = it->second->weaponParameters;
    // An owned weapon is not sold twice, and a locked one is refused even if this handler is
    // called while the buy group is hidden.
    if (Owned(w.name) || game.userLevel() < w.unlockLevel) return;
    if (w.isPurchasedWithGems) {
        if (game.availableGems() < w.priceGems) return ShowMessage("Not enough gems");
    } else if (game.availableCoins() < w.priceCoins) {
        return ShowMessage("Not enough coins");
    }
    // Reached only after the funds check for the weapon's currency has passed. The amount taken is
    // the plain purchase price, without level growth.
    game.AddItemToPurchasedWeapons(w.name);
    if (w.isPurchasedWithGems)
        game.availableGems(game.availableGems() - w.priceGems);
    else
        game.availableCoins(game.availableCoins() - w.priceCoins);
    // A bought weapon is equipped at once, so the redraw moves the details on from the buy group
    // without a separate equip step.
    game.equippedWeapon(w.name);
    Draw();
    StartRoutine(NotificationsController::RescheduleAllNotifications());
}

void WeaponsController::EquipWeapon() {
    if (!Owned(selectedWeapon)) return;
    GameController::Instance->equippedWeapon(selectedWeapon);
    Draw();
}

// Drops both an unconfirmed upgrade and a selection that was only being looked at, returning to
// the weapon actually equipped.
void WeaponsController::RevertWeaponSelection() {
    upgradeButtonClicked = false;
    selectedWeapon = GameController::Instance->equippedWeapon();
    Draw();
}

void WeaponsController::ClosePurchasePopup() {
    Show(playerObject, true);
    Show(purchasePopup, false);
}

void WeaponsController::OpenShop() {
    SceneManager::LoadSceneAsync("Scenes/Shop");
}

void WeaponsController::OnBackButtonClicked() {
    SceneManager::LoadSceneAsync("Scenes/MainMenu");
}
