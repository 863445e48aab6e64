/*
 * Runs the looks editor with one grid of slots for all item types, of which only the active tab's
 * are shown. Slot taps arrive through the shared slot event: an owned item is equipped at once,
 * while one for sale is remembered and bought through the confirmation pop-up. After equipping,
 * the tab is refreshed, and the newly equipped slot announces itself through that same event.
 * OnSlotClick is therefore re-entered, and stops there because the item is already selected.
 */
#include "looks/LooksEditorUpdatedController.h"

#include <cmath>

#include "core/GameController.h"
#include "looks/LooksEditorSlot.h"
#include "looks/LooksGridScroll.h"
#include "monetisation/NotificationsController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* p = o.Get()) p->SetActive(shown);
}

// For example, 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows 38.
std::string LoadingLine(float progress) {
    // std::nearbyint rounds halves to even under the default rounding mode.
    return "Loading..." +
           std::to_string(static_cast<int>(std::nearbyint(static_cast<double>(progress) * 100.0)));
}
}  // namespace

// The match is exact and case-sensitive. On failure type is left unwritten, so callers must test
// the result before reading it.
bool LooksEditorUpdatedController::ParseItemType(const std::string& name, ItemType& type) {
    static const std::pair<const char*, ItemType> kNames[] = {{"helmet", ItemType::helmet},
                                                              {"armor", ItemType::armor},
                                                              {"head", ItemType::head},
                                                              {"hair", ItemType::hair},
                                                              {"eye", ItemType::eye}};
    for (const auto& [n, t] : kNames)
        if (name == n) {
            type = t;
            return true;
        }
    return false;
}

void LooksEditorUpdatedController::OnEnable() {
    // The callback captures this, so the subscription must end in OnDisable, before the component
    // can go away.
    clicks_ = LooksEditorSlot::LooksSlotClickedEvent.Subscribe(
        [this](LooksItemParameters item) { OnSlotClick(item); });
}

void LooksEditorUpdatedController::OnDisable() {
    clicks_.Reset();
}

// Creates one slot for each catalogue item, whatever its type, and only once; changing tabs merely
// switches slots on and off. Without a container or template the grid stays empty, but the tab and
// the balances are still set up.
void LooksEditorUpdatedController::Start() {
    Object* container = looksItemsContainer.Get();
    for (const LooksItemParameters& item : looksCollection.LooksItems) {
        if (!container || !looksItemSlotPrefab) break;
        Object* o = Object::Instantiate(looksItemSlotPrefab, container);
        auto* slot = o->GetComponent<LooksEditorSlot>();
        if (!slot) {
            Log::Warning("The looks slot template has no LooksEditorSlot; the grid stays empty");
            Object::Destroy(o);
            break;
        }
        // The item must be assigned before BuildSlotView, which reads it for the icon, the price
        // and the state.
        slot->looksItem = item;
        slots.emplace_back(slot);
        slot->BuildSlotView();
    }
    OnTabClick("helmet");
    UpdateCoinsGemsAndLevel();
}

void LooksEditorUpdatedController::Update() {
    if (!Input::PausePressedThisFrame()) return;
    // An open pop-up takes the pause press for itself, so leaving the screen from there needs a
    // second press.
    Object* popup = confirmPurchasePopup.Get();
    if (popup && popup->ActiveSelf())
        OnConfirmPopupCloseClick();
    else
        OnBackButtonClicked();
}

void LooksEditorUpdatedController::UpdateCoinsGemsAndLevel() {
    GameController* game = GameController::Instance;
    if (!game) return;
    if (Text* t = coinsText.Get()) t->text = std::to_string(game->availableCoins());
    if (Text* t = gemsText.Get()) t->text = std::to_string(game->availableGems());
    if (Text* t = playerLevelText.Get()) t->text = std::to_string(game->userLevel());
}

void LooksEditorUpdatedController::OnTabClick(const std::string& tabString) {
    ItemType type;
    // Parsing comes before any change, so an unknown name leaves the marks, the active tab and the
    // grid as they were.
    if (!ParseItemType(tabString, type)) {
        Log::Warning("Looks editor: \"" + tabString + "\" is no item type; the tab stays");
        return;
    }
    Show(helmetBlackBGImage, type == ItemType::helmet);
    Show(armorBlackBGImage, type == ItemType::armor);
    Show(headBlackBGImage, type == ItemType::head);
    Show(hairBlackBGImage, type == ItemType::hair);
    Show(eyeBlackBGImage, type == ItemType::eye);
    // Has to be set before RefreshTab, which filters by it; the slots also compare with it before
    // they announce an equipped item.
    activeTab = type;
    RefreshTab();
    if (LooksGridScroll* scroll = itemsScrollRect.Get()) scroll->ScrollToTop();
}

void LooksEditorUpdatedController::RefreshTab() {
    for (const Ref<LooksEditorSlot>& ref : slots) {
        LooksEditorSlot* slot = ref.Get();
        if (!slot) continue;
        const bool inTab = slot->looksItem.type == activeTab;
        slot->GetObject().SetActive(inTab);
        if (!inTab) continue;
        // Re-arms the announcement, so the tab's equipped slot raises the click event while it is
        // drawn. OnSlotClick then highlights it and hides the buy button.
        slot->initialUpdate = true;
        slot->BuildSlotView();
    }
}

// Serves both real taps and the announcements of equipped slots. An item for sale shows the buy
// button and is remembered; a locked or already equipped one only hides the button; an owned one
// is equipped as well.
void LooksEditorUpdatedController::OnSlotClick(const LooksItemParameters& looksItem) {
    for (const Ref<LooksEditorSlot>& ref : slots)
        if (LooksEditorSlot* slot = ref.Get())
            slot->SetBackground(slot->looksItem.verboseName == looksItem.verboseName);

    const bool locked = LooksEditorSlot::IsItemLocked(looksItem);
    const bool purchased = LooksEditorSlot::IsItemPurchased(looksItem);
    if (!locked && !purchased) {
        Show(buyButton, true);
        looksItemToPurchase = looksItem;
        hasItemToPurchase = true;
    } else if (!purchased || LooksEditorSlot::IsItemSelected(looksItem)) {
        Show(buyButton, false);
    } else {
        Show(buyButton, false);
        SelectNewItem(looksItem);
    }
}

void LooksEditorUpdatedController::SelectNewItem(const LooksItemParameters& looksItem) {
    GameController* game = GameController::Instance;
    if (!game) return;
    const std::string& name = looksItem.verboseName;
    // The new look is stored before the refresh, so the slot announced and highlighted by
    // RefreshTab is the new one and not the one worn before.
    game->SetCurrentLooks(looksItem.type, name);
    RefreshTab();
}

// Charges nothing: it only fills and opens the pop-up, and OnConfirmPurchaseClick makes the
// purchase.
void LooksEditorUpdatedController::OnBuyButtonClick() {
    GameController* game = GameController::Instance;
    if (!game || !hasItemToPurchase) return;
    const LooksItemParameters& item = looksItemToPurchase;
    if (game->availableCoins() < item.priceCoins || game->availableGems() < item.priceGems)
        return;  // too few coins or gems: the pop-up does not open
    Show(confirmPurchasePopup, true);
    if (Text* t = confirmPurchaseTitle.Get()) t->text = "Buy " + item.verboseName + "?";
    if (LooksEditorSlot* slot = confirmPurchaseLooksEditorSlot.Get()) {
        slot->looksItem = item;
        slot->BuildSlotView();
    }
}

void LooksEditorUpdatedController::OnConfirmPurchaseClick() {
    GameController* game = GameController::Instance;
    Object* popup = confirmPurchasePopup.Get();
    // Only the pop-up's own control buys, and only once per opening.
    if (!game || !hasItemToPurchase || !popup || !popup->ActiveSelf()) return;
    // A copy is needed because SelectNewItem below leads back into OnSlotClick, which is able to
    // overwrite looksItemToPurchase.
    const LooksItemParameters item = looksItemToPurchase;
    // Without this test, confirming an item that is already owned would charge for it again.
    if (LooksEditorSlot::IsItemPurchased(item)) return;
    // Only one currency is charged. With 250 coins, an item at 100 coins and 0 gems leaves 150;
    // any gem price above zero is taken from the gems instead.
    if (item.priceGems <= 0)
        game->availableCoins(game->availableCoins() - item.priceCoins);
    else
        game->availableGems(game->availableGems() - item.priceGems);
    const std::string& name = item.verboseName;
    // Ownership must be recorded before SelectNewItem redraws the tab. Otherwise the slot would be
    // drawn as for sale and would not announce itself as equipped.
    game->AddPurchasedLooks(item.type, name);
    UpdateCoinsGemsAndLevel();
    SelectNewItem(item);
    popup->SetActive(false);
    StartRoutine(NotificationsController::RescheduleAllNotifications());
}

void LooksEditorUpdatedController::OnConfirmPopupCloseClick() {
    Show(confirmPurchasePopup, false);
}

void LooksEditorUpdatedController::OnAllOptionsClicked() {
    LeaveTo("Scenes/Shop");
}

void LooksEditorUpdatedController::OnBackButtonClicked() {
    LeaveTo("Scenes/MainMenu");
}

void LooksEditorUpdatedController::LeaveTo(std::string sceneName) {
    if (leaving_) return;  // one way out
    // Set before the routine starts, so a second tap or pause press during loading does not begin
    // another load.
    leaving_ = true;
    StartRoutine(LoadSceneRoutine(std::move(sceneName)));
}

// Takes the name by value so that the coroutine owns it across its suspensions.
Routine LooksEditorUpdatedController::LoadSceneRoutine(std::string sceneName) {
    Show(looksEditorPanel, false);
    Show(loadingPanel, true);
    auto op = SceneManager::LoadSceneAsync(sceneName);
    // Progress is written only while the load is unfinished, once per frame, so the text may never
    // reach 100.
    while (!op->isDone) {
        if (Text* t = loadingText.Get()) t->text = LoadingLine(op->progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}
