#pragma once
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class LooksEditorSlot;
class LooksGridScroll;
class Slider;
class Text;

/// The looks editor ("Scenes/LooksNEW"): the hero preview, one tab per item type and a
/// scrolling grid of the catalogue's items, each locked, for sale, owned or equipped. A tap
/// previews the item; an owned one is equipped at once, an unowned unlocked one is offered
/// through the buy button and a confirmation pop-up, after which it is owned and equipped.
class LooksEditorUpdatedController : public Component {
  public:
    using ItemType = LooksItemParameters::ItemType;

    // Authored references.
    Ref<Object> looksItemsContainer;
    Ref<Object> helmetBlackBGImage;
    Ref<Object> armorBlackBGImage;
    Ref<Object> headBlackBGImage;
    Ref<Object> hairBlackBGImage;
    Ref<Object> eyeBlackBGImage;
    Ref<Object> buyButton;
    Ref<Object> looksEditorPanel;
    Ref<Object> loadingPanel;
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;
    Ref<Text> coinsText;
    Ref<Text> gemsText;
    Ref<Text> playerLevelText;
    Ref<LooksGridScroll> itemsScrollRect;
    Ref<Object> confirmPurchasePopup;
    Ref<LooksEditorSlot> confirmPurchaseLooksEditorSlot;
    Ref<Text> confirmPurchaseTitle;
    LooksCollection looksCollection;
    Prefab looksItemSlotPrefab;

    // Run-time.
    std::vector<Ref<LooksEditorSlot>> slots;
    /// The open tab, shared with the slots' drawing.
    static inline ItemType activeTab = ItemType::helmet;
    /// The item the buy button offers.
    LooksItemParameters looksItemToPurchase;
    bool hasItemToPurchase = false;

    void OnEnable() override;
    void OnDisable() override;
    /// Builds the slots, opens the "helmet" tab and shows the currencies and level.
    void Start() override;
    /// Escape closes the pop-up, or else goes back.
    void Update() override;

    /// A tab: "helmet", "armor", "head", "hair" or "eye".
    void OnTabClick(const std::string& tabString);
    void OnBuyButtonClick();
    void OnConfirmPurchaseClick();
    void OnConfirmPopupCloseClick();
    /// The shop ("Scenes/Shop").
    void OnAllOptionsClicked();
    /// Back to the hub ("Scenes/MainMenu").
    void OnBackButtonClicked();
    void UpdateCoinsGemsAndLevel();
    /// Equips the item (its type's equipped value) and redraws the tab.
    void SelectNewItem(const LooksItemParameters& looksItem);
    /// The listener of every slot's tap.
    void OnSlotClick(const LooksItemParameters& looksItem);

    /// The type of a tab name; false for a name that is none.
    static bool ParseItemType(const std::string& name, ItemType& type);

  private:
    void RefreshTab();
    void LeaveTo(std::string sceneName);
    Routine LoadSceneRoutine(std::string sceneName);
    Subscription clicks_;
    bool leaving_ = false;
};
