#pragma once
#include <map>
#include <string>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Character;
class Image;
class Text;
struct SpriteGroup;

/// One weapon of the classic weapons editor; tapping it selects the weapon.
class WeaponSlot : public Component {
  public:
    std::string weaponName;
    WeaponParameters weaponParameters;
    static inline Event<std::string> weaponSlotButtonClicked;
    void OnWeaponSlotClick();
};

/// The classic weapons editor ("Scenes/WeaponsEditor"): a weapon has one overall level from 1
/// to 10 (not four statistic levels); weapons are bought, equipped and upgraded a level at a
/// time at a price that grows 15% a level.
class WeaponsController : public Component {
  public:
    // Authored references.
    WeaponsCollection weaponsCollection;
    Prefab weaponsSlotPrefab;
    Ref<Character> player;
    Ref<Object> playerObject;
    Ref<Object> weaponsSlotsContainer;
    Ref<Text> coinsCountText;
    Ref<Text> gemsCountText;
    Ref<Object> equipGroup;
    Ref<Object> buyGroup;
    Ref<Object> upgradeGroup;
    Ref<Object> confirmUpgradeGroup;
    Ref<Object> maxLevelGroup;
    Ref<Object> lockedItemGroup;
    Ref<Text> itemName;
    Ref<Object> damageGroup;
    Ref<Object> accuracyGroup;
    Ref<Object> fireRateGroup;
    Ref<Object> bulletSpeedGroup;
    Ref<Object> purchasePopup;
    Ref<Text> purchasePopupTitle;

    // Run-time.
    std::string selectedWeapon;
    bool upgradeButtonClicked = false;
    std::map<std::string, const SpriteGroup*> weaponSprites;
    std::map<std::string, Ref<WeaponSlot>> slots;

    static constexpr int kMaxLevel = 10;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnWeaponSlotClick(const std::string& weaponName);
    void OnUpgradeButtonClicked();
    void OnConfirmUpgradeButtonClicked();
    void OnBuyButtonClicked();
    void EquipWeapon();
    void RevertWeaponSelection();
    void ClosePurchasePopup();
    void OpenShop();
    void OnBackButtonClicked();
    /// Redraws the hero's weapon, the currencies, every slot and the selected weapon's details.
    void Draw();

    /// The editor's upgrade price at overall level L: base + (L - 1) x 15% of base, rounded
    /// down.
    static int UpgradePrice(int basePrice, int level);

  private:
    void DrawSlot(WeaponSlot& slot);
    void DrawDetails(const WeaponParameters& weapon);
    void ShowMessage(const std::string& title);
    bool Owned(const std::string& name) const;
    Subscription clicks_;
};
