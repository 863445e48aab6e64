/*
 * Draws one item of the looks grid from the game state and announces it through a static event
 * shared by all slots. The state tests are static, so the editor controller applies the same rules
 * when it handles a tap. BuildSlotView has to run again after looksItem or the game state changes,
 * since a slot does not watch either.
 */
#include "looks/LooksEditorSlot.h"

#include <algorithm>

#include "core/GameController.h"
#include "looks/LooksEditorUpdatedController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using ItemType = LooksItemParameters::ItemType;

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* p = o.Get()) p->SetActive(shown);
}
}  // namespace

// A level equal to unlockLevel unlocks the item. Without a game state the item counts as unlocked
// and, by the next test, as not owned, so it is drawn as for sale.
bool LooksEditorSlot::IsItemLocked(const LooksItemParameters& looksItem) {
    const GameController* game = GameController::Instance;
    return game && game->userLevel() < looksItem.unlockLevel;
}

bool LooksEditorSlot::IsItemPurchased(const LooksItemParameters& looksItem) {
    const GameController* game = GameController::Instance;
    if (!game) return false;
    const std::vector<std::string> owned = game->PurchasedLooks(looksItem.type);
    return std::find(owned.begin(), owned.end(), looksItem.verboseName) != owned.end();
}

bool LooksEditorSlot::IsItemSelected(const LooksItemParameters& looksItem) {
    const GameController* game = GameController::Instance;
    return game && game->CurrentLooks(looksItem.type) == looksItem.verboseName;
}

void LooksEditorSlot::OnSlotClick() {
    LooksSlotClickedEvent.Raise(looksItem);
}

void LooksEditorSlot::SetBackground(bool active) {
    if (Image* bg = SlotBgImage.Get())
        bg->color = active ? looksEditorBgActive : looksEditorBgInactive;
}

void LooksEditorSlot::BuildSlotView() {
    Image* picture = icon.Get();
    if (picture) {
        picture->sprite = looksItem.icon.path;
        const bool tinted = looksItem.type == ItemType::hair &&
                            looksItem.verboseName.find("Style") == std::string::npos;
        // The whole colour is assigned on each draw, which also undoes the faded alpha left by an
        // earlier locked state.
        picture->color = tinted ? defaultHairColor : Color::White();
    }

    // The lock is tested before ownership, so an owned item above the user's level is still drawn
    // as locked and is not announced.
    if (IsItemLocked(looksItem)) {
        Show(lockedItem, true);
        Show(notPurchasedItem, false);
        Show(itemSelected, false);
        if (Text* t = lockedItemText.Get())
            t->text = "LVL " + std::to_string(looksItem.unlockLevel);
        if (picture) picture->color.a = 0.3f;
    } else if (IsItemPurchased(looksItem)) {
        Show(lockedItem, false);
        Show(notPurchasedItem, false);
        if (IsItemSelected(looksItem)) {
            Show(itemSelected, true);
            // Opening a tab marks, names and puts on the preview what is equipped.
            if (looksItem.type == LooksEditorUpdatedController::activeTab && initialUpdate)
                LooksSlotClickedEvent.Raise(looksItem);
        } else {
            Show(itemSelected, false);
        }
    } else {
        Show(lockedItem, false);
        Show(notPurchasedItem, true);
        Show(itemSelected, false);
        // A gem price wins over a coin price: 100 coins and 50 gems show 50 with the gem icon.
        const bool inGems = looksItem.priceGems > 0;
        Show(notPurchasedItemGoldIcon, !inGems);
        Show(notPurchasedItemGemIcon, inGems);
        if (Text* t = notPurchasedItemPrice.Get())
            t->text = std::to_string(inGems ? looksItem.priceGems : looksItem.priceCoins);
    }
    // Cleared after every draw, announced or not, so later redraws stay silent until RefreshTab
    // sets it again.
    initialUpdate = false;
}
