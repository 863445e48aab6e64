#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Character;
class Slider;
class Text;
struct SpriteGroup;

/// One authored item of the classic looks editor: an armour ("clothes"), head ("face") or hair
/// item with its own price and unlock level.
class ClothesSlot : public Component {
  public:
    int priceCoins = 100;
    int priceGems = 50;
    int unlockLevel = 0;
    std::string name = "Ubersoldier";
    std::string spriteGroupId;
    std::string slotType = "clothes";

    bool IsPurchased() const;
    bool IsLocked() const;
    /// "<gems> gems" when it costs gems, else "<coins> coins".
    std::string PriceString() const;
};

/// The classic looks editor ("Scenes/LooksEditor"): three tabs of authored slots; the chosen
/// item shows on the hero and is bought (which equips it) or, when owned, saved as equipped.
class LooksEditorController : public Component {
  public:
    /// The open tab: "clothes", "face" or "hair".
    static inline std::string SelectedTap = "clothes";

    std::vector<Ref<ClothesSlot>> clothesItems;
    std::vector<Ref<ClothesSlot>> faceItems;
    std::vector<Ref<ClothesSlot>> hairItems;
    Ref<ClothesSlot> chosenClothesItem;
    Ref<ClothesSlot> chosenFaceItem;
    Ref<ClothesSlot> chosenHairItem;
    Ref<Character> player;
    Ref<Object> saveGroup;
    Ref<Object> buyGroup;
    Ref<Text> itemNameText;
    Ref<Text> coinsText;
    Ref<Text> gemsText;
    Ref<Object> playerObject;
    Ref<Object> loadingPanel;
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;
    /// The kit's sprite collection the items' groups come from.
    std::string spriteCollection = "Character";

    void Start() override;
    /// Redraws every tab's slots, the hero, the item name, the bottom menu and the currencies.
    void DrawEverything();
    void OnClothesItemClick(int clothesId);
    void OnBuyButtonClicked();
    void OnSaveButtonClicked();
    void OnCancelButtonClicked();
    void OnRevertButtonClicked();
    void OnLooksEditorCloseButtonClick();
    void OpenShop();

    /// The equipped value of a tab's type ("clothes" armour, "face" head, else hair).
    static std::string Equipped(const std::string& slotType);

  private:
    std::vector<Ref<ClothesSlot>>* Items(const std::string& tab);
    Ref<ClothesSlot>* Chosen(const std::string& tab);
    void ChooseEquipped(const std::string& tab);
    void DrawSlot(ClothesSlot& slot, bool chosen);
    void PutOn(const ClothesSlot& slot);
    void SetBottomMenu(const ClothesSlot& slot);
    void LeaveTo(std::string scene);
    Routine LoadSceneRoutine(std::string scene);
    std::map<std::string, const SpriteGroup*> armour_, heads_, hair_;
    bool leaving_ = false;
};

/// The classic looks editor's tabs: one grid and one mark per tab.
class TapMenuController : public Component {
  public:
    Ref<Object> clothesGroup;
    Ref<Object> faceGroup;
    Ref<Object> hairGroup;
    Ref<Object> clothesFocus;
    Ref<Object> faceFocus;
    Ref<Object> hairFocus;
    Ref<LooksEditorController> looksEditorController;

    void Start() override;
    void OnTapMenuClick(const std::string& tapName);
};
