#pragma once
#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Image;
class Text;

/// One item of the looks editor's grid: its icon and whether it is locked by user level, for
/// sale (coins or gems), owned or equipped. Tapping it tells the editor, the name under the hero
/// and the hero preview (LooksSlotClickedEvent).
class LooksEditorSlot : public Component {
  public:
    Ref<Image> icon;
    Ref<Object> lockedItem;
    Ref<Text> lockedItemText;
    Ref<Object> notPurchasedItem;
    Ref<Text> notPurchasedItemPrice;
    Ref<Object> notPurchasedItemGoldIcon;
    Ref<Object> notPurchasedItemGemIcon;
    Ref<Object> itemSelected;
    Ref<Image> SlotBgImage;
    /// The slot's background for a normal slot and for the last tapped one.
    Color looksEditorBgInactive{0.16f, 0.20f, 0.34f, 1.0f};
    Color looksEditorBgActive{0.98f, 0.72f, 0.16f, 1.0f};
    /// Hair art is grey; hair that is not a "Style" hair is worn (and pictured) dark brown.
    Color defaultHairColor{0.2376544f, 0.1144f, 0.0f, 1.0f};
    LooksItemParameters looksItem;
    /// Set when the tab is (re)opened, so drawing an equipped slot announces it once.
    bool initialUpdate = true;

    /// Raised when a slot is tapped, and when an equipped slot of the open tab is drawn with
    /// initialUpdate set.
    static inline Event<LooksItemParameters> LooksSlotClickedEvent;

    /// The slot's tap: announces the item whatever its state.
    void OnSlotClick();
    /// Draws the slot from the game state (locked, owned, equipped or for sale).
    void BuildSlotView();
    /// Shows the active or the normal background.
    void SetBackground(bool active);

    /// The user level is below the item's unlock level.
    static bool IsItemLocked(const LooksItemParameters& looksItem);
    /// The item's type's owned list holds its name.
    static bool IsItemPurchased(const LooksItemParameters& looksItem);
    /// The item's type's equipped value is its name.
    static bool IsItemSelected(const LooksItemParameters& looksItem);
};
