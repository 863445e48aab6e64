#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Image;
class Text;

/// One weapon's tile on the hub's weapons tab: equipped, owned (with its equip control) or for
/// sale (its buy control, price and currency icon).
class Weapon : public Component {
  public:
    using TapWeaponButtonDelegate = Event<const std::string&, int, bool, int>;
    /// The buy control was tapped (name, coins price, sold for gems, gems price).
    static inline TapWeaponButtonDelegate WeaponPurchased;
    /// The equip control was tapped (same values).
    static inline TapWeaponButtonDelegate WeaponSelected;

    // Authored references.
    Ref<Image> weaponImageObject;
    Ref<Text> weaponNameTextField;
    Ref<Object> equipped;
    Ref<Object> purchasedNotEquipped;
    Ref<Object> notPurchased;
    Ref<Object> coinImage;
    Ref<Object> gemImage;
    Ref<Text> weaponPrice;
    Ref<Text> descriptionText;

    // What the tile shows.
    std::string weaponsImage;
    std::string weaponName;
    int coinsPrice = 0;
    bool isPurchasedWithGems = false;
    int gemsPrice = 0;

    void BuildWeaponView(const std::string& inputWeaponName, const std::string& weaponImage,
                         int inputCoinsPrice, const std::string& description,
                         bool inputIsPurchasedWithGems, int inputGemsPrice);
    void UpdateWeaponView();
    void PurchaseClicked();
    void SelectClicked();
    bool isWeaponEquipped() const;
    bool isPurchased() const;
};
