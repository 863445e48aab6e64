/*
 * Lets the player try on, buy and equip clothes, faces and hair. Tapping a slot changes only the
 * chosen item of the open tab, which the hero then wears as a preview; buying or saving writes it
 * to GameController as the equipped look. The static SelectedTap, set by the tab menu, decides
 * which list and chosen item a handler works on. Handlers change that state first and then call
 * DrawEverything, which redraws from it. Start has to run before previews work, because it fills
 * the sprite group maps that PutOn searches.
 */
#include "looks/ClassicLooksEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/kit/Character.h"
#include "platform/kit/KitLibrary.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Accepts null, so callers can pass a FindChild result straight in and an authored slot may lack
// some of its parts.
void Show(Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(Object* o, const std::string& text) {
    if (o)
        if (Text* t = o->GetComponent<Text>()) t->text = text;
}
// Any type other than "clothes" and "face" is treated as hair. The caller must have checked
// GameController::Instance.
std::vector<std::string> OwnedList(const std::string& slotType) {
    const GameController& game = *GameController::Instance;
    if (slotType == "clothes") return game.purchasedArmor();
    if (slotType == "face") return game.purchasedFaces();
    return game.purchasedHair();
}
}  // namespace

// Ownership is matched by item name within the list of the slot's own type. Without a game state
// nothing counts as owned.
bool ClothesSlot::IsPurchased() const {
    if (!GameController::Instance) return false;
    const std::vector<std::string> owned = OwnedList(slotType);
    return std::find(owned.begin(), owned.end(), name) != owned.end();
}

// Reaching the level is enough: with unlockLevel 5, a level 4 user finds the item locked and a
// level 5 user does not. Without a game state nothing is locked.
bool ClothesSlot::IsLocked() const {
    return GameController::Instance && GameController::Instance->userLevel() < unlockLevel;
}

std::string ClothesSlot::PriceString() const {
    // Gems take precedence when both prices are set, so the default 100 coins and 50 gems read "50
    // gems". DrawSlot and OnBuyButtonClicked choose the currency by the same test and must stay in
    // step with this one.
    return priceGems > 0 ? std::to_string(priceGems) + " gems"
                         : std::to_string(priceCoins) + " coins";
}

std::string LooksEditorController::Equipped(const std::string& slotType) {
    const GameController& game = *GameController::Instance;
    if (slotType == "clothes") return game.currentClothes();
    if (slotType == "face") return game.currentFace();
    return game.currentHair();
}

// Returns a pointer to the member list itself, or nullptr for an unknown tab name. Handlers that
// work on SelectedTap test for that; the loops over the three fixed names do not need to.
std::vector<Ref<ClothesSlot>>* LooksEditorController::Items(const std::string& tab) {
    if (tab == "clothes") return &clothesItems;
    if (tab == "face") return &faceItems;
    if (tab == "hair") return &hairItems;
    return nullptr;
}

Ref<ClothesSlot>* LooksEditorController::Chosen(const std::string& tab) {
    if (tab == "clothes") return &chosenClothesItem;
    if (tab == "face") return &chosenFaceItem;
    if (tab == "hair") return &chosenHairItem;
    return nullptr;
}

// Needs a known tab name and a live GameController. When no slot carries the equipped name, the
// previous choice stays; when several do, the last one is chosen.
void LooksEditorController::ChooseEquipped(const std::string& tab) {
    const std::string equipped = Equipped(tab);
    for (const Ref<ClothesSlot>& s : *Items(tab))
        if (s && s->name == equipped) *Chosen(tab) = s;
}

void LooksEditorController::Start() {
    if (!GameController::Instance) return;
    if (const SpriteCollection* kit = KitLibrary::Main().FindSpriteCollection(spriteCollection)) {
        // The maps keep pointers to the kit's groups rather than copies, so the kit has to outlive
        // this component.
        for (const SpriteGroup& g : kit->Groups(KitPart::Armor)) armour_[g.name] = &g;
        for (const SpriteGroup& g : kit->Groups(KitPart::Head)) heads_[g.name] = &g;
        // Hair is keyed by group id, while armour and heads are keyed by group name. The values of
        // LooksNameToId have to follow the same split, or PutOn finds no group.
        for (const SpriteGroup& g : kit->Groups(KitPart::Hair)) hair_[g.id] = &g;
    }
    // The choices must be set before the first draw, since DrawEverything dresses the hero in the
    // chosen items.
    for (const char* tab : {"clothes", "face", "hair"}) ChooseEquipped(tab);
    DrawEverything();
    StartRoutine(
        CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine("looks_editor_opened"));
}

// Changes only the preview figure and writes nothing to GameController, so items that are not
// owned can be tried on too.
void LooksEditorController::PutOn(const ClothesSlot& slot) {
    Character* c = player.Get();
    if (!c) return;
    // Item name -> the kit's group id -> the group. The classic table spells a few names in
    // another case ("Ubersoldier"), so the match ignores case.
    auto lower = [](std::string s) {
        // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
        // values other than EOF, which a plain char can hold.
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    };
    std::string id;
    // The whole table is scanned because a map lookup would be case-sensitive. If several entries
    // differ only in case, the last one visited supplies the id.
    for (const auto& [item, group] : GameController::LooksNameToId())
        if (lower(item) == lower(slot.name)) id = group;
    const auto& groups = slot.slotType == "clothes" ? armour_
                         : slot.slotType == "face"  ? heads_
                                                    : hair_;
    auto it = groups.find(id);
    if (it == groups.end()) {
        Log::Warning("Classic looks editor: no sprite group for \"" + slot.name + "\"");
        return;
    }
    if (slot.slotType == "clothes")
        c->Equip(EquipmentPart::Armor, it->second);
    else
        c->SetBody(slot.slotType == "face" ? BodyPart::Head : BodyPart::Hair, it->second);
}

void LooksEditorController::DrawSlot(ClothesSlot& slot, bool chosen) {
    Object* item = slot.GetObject().FindChild("Slot_Item");
    if (!item) return;
    Show(item->FindChild("Focus"), chosen);
    Show(item->FindChild("SelectedCheck"), slot.name == Equipped(SelectedTap));
    Object* lock = item->FindChild("Icon_Lock");
    Object* level = item->FindChild("Text_Lv");
    Object* coin = item->FindChild("Icon_Coin");
    Object* price = item->FindChild("Text_Price");
    Object* gem = item->FindChild("Icon Gem");
    // The order of these tests matters. Ownership comes first, so an owned item shows neither lock
    // nor price even when the user level is below its unlock level; a locked item shows its level
    // instead of a price.
    if (slot.IsPurchased()) {
        for (Object* o : {lock, level, coin, price, gem}) Show(o, false);
    } else if (slot.IsLocked()) {
        Show(lock, true);
        Show(level, true);
        SetText(level, "Lv. " + std::to_string(slot.unlockLevel));
        for (Object* o : {coin, price, gem}) Show(o, false);
    } else if (slot.priceGems > 0) {
        // Each branch also hides the parts it does not use, because the same slot object is
        // redrawn after a purchase or a level change and would otherwise keep its old icons.
        Show(lock, false);
        Show(level, false);
        Show(price, true);
        SetText(price, std::to_string(slot.priceGems));
        Show(gem, true);
        Show(coin, false);
    } else if (slot.priceCoins > 0) {
        Show(lock, false);
        Show(level, false);
        Show(coin, true);
        Show(price, true);
        SetText(price, std::to_string(slot.priceCoins));
        Show(gem, false);
    } else {
        Log::Info("This should never happen check prices for clothes items");
    }
}

// The buy group shows only for an item that is unlocked and not owned; in all other cases the save
// group takes its place. For a locked item the save group is shown without its "Save" child, so
// the player can neither buy nor save it.
void LooksEditorController::SetBottomMenu(const ClothesSlot& slot) {
    if (Object* b = buyGroup.Get())
        SetText(b->FindChild("Buy text"), "Buy " + slot.name + " for " + slot.PriceString() + "?");
    const bool forSale = !slot.IsPurchased() && !slot.IsLocked();
    Show(buyGroup.Get(), forSale);
    Show(saveGroup.Get(), !forSale);
    if (!forSale)
        if (Object* s = saveGroup.Get()) Show(s->FindChild("Save"), !slot.IsLocked());
}

void LooksEditorController::DrawEverything() {
    GameController* game = GameController::Instance;
    if (!game) return;
    // All three tabs are handled, not just the open one, because the hero wears the chosen
    // clothes, face and hair together. The item name and bottom menu follow the open tab alone.
    for (const char* tab : {"clothes", "face", "hair"}) {
        ClothesSlot* chosen = Chosen(tab)->Get();
        for (const Ref<ClothesSlot>& s : *Items(tab))
            if (ClothesSlot* slot = s.Get()) DrawSlot(*slot, slot == chosen);
        if (!chosen) continue;
        PutOn(*chosen);
        if (SelectedTap == tab) {
            if (Text* t = itemNameText.Get()) t->text = chosen->name;
            SetBottomMenu(*chosen);
        }
    }
    if (Text* t = coinsText.Get()) t->text = std::to_string(game->availableCoins());
    if (Text* t = gemsText.Get()) t->text = std::to_string(game->availableGems());
}

void LooksEditorController::OnClothesItemClick(int clothesId) {
    std::vector<Ref<ClothesSlot>>* items = Items(SelectedTap);
    // The id is an index into the open tab's list, whichever tab that is, despite the parameter's
    // name. An index outside the list is ignored without a redraw.
    if (!items || clothesId < 0 || clothesId >= static_cast<int>(items->size())) return;
    *Chosen(SelectedTap) = (*items)[clothesId];
    DrawEverything();
}

void LooksEditorController::OnBuyButtonClicked() {
    Ref<ClothesSlot>* chosen = Chosen(SelectedTap);
    ClothesSlot* slot = chosen ? chosen->Get() : nullptr;
    GameController* game = GameController::Instance;
    // Only what is for sale: not owned and unlocked.
    if (!slot || !game || slot->IsPurchased() || slot->IsLocked()) return DrawEverything();
    const bool gems = slot->priceGems > 0;
    const int price = gems ? slot->priceGems : slot->priceCoins;
    const int have = gems ? game->availableGems() : game->availableCoins();
    // An exact balance is enough. With 70 gems, an item at 50 gems leaves 20 and its coin price is
    // not charged. With too little of the currency nothing is written, and the redraw leaves the
    // buy prompt in place.
    if (have >= price) {
        if (gems)
            game->availableGems(have - price);
        else
            game->availableCoins(have - price);
        if (SelectedTap == "clothes") {
            // The purchase is equipped as well as added to the owned list, so no separate save is
            // needed afterwards.
            game->currentClothes(slot->name);
            game->AddItemToPurchasedClothes(slot->name);
        } else if (SelectedTap == "face") {
            game->currentFace(slot->name);
            game->AddItemToPurchasedFaces(slot->name);
        } else {
            game->currentHair(slot->name);
            game->AddItemToPurchasedHair(slot->name);
        }
    }
    DrawEverything();
}

void LooksEditorController::OnSaveButtonClicked() {
    Ref<ClothesSlot>* chosen = Chosen(SelectedTap);
    ClothesSlot* slot = chosen ? chosen->Get() : nullptr;
    GameController* game = GameController::Instance;
    // Only an owned, unlocked item is worn.
    if (slot && game && slot->IsPurchased() && !slot->IsLocked()) {
        if (SelectedTap == "clothes")
            game->currentClothes(slot->name);
        else if (SelectedTap == "face")
            game->currentFace(slot->name);
        else
            game->currentHair(slot->name);
    }
    DrawEverything();
}

// Drops the preview of the open tab only and goes back to its equipped item; OnRevertButtonClicked
// does this for all three tabs.
void LooksEditorController::OnCancelButtonClicked() {
    if (Items(SelectedTap)) ChooseEquipped(SelectedTap);
    DrawEverything();
}

void LooksEditorController::OnRevertButtonClicked() {
    for (const char* tab : {"clothes", "face", "hair"}) ChooseEquipped(tab);
    DrawEverything();
}

void LooksEditorController::OnLooksEditorCloseButtonClick() {
    LeaveTo("Scenes/MainMenu");
}

void LooksEditorController::OpenShop() {
    LeaveTo("Scenes/Shop");
}

void LooksEditorController::LeaveTo(std::string scene) {
    // The flag is never cleared, so once one exit has been taken, further close or shop taps
    // cannot start a second scene load.
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(LoadSceneRoutine(std::move(scene)));
}

// The scene name is taken by value because a coroutine keeps its own copy of such a parameter,
// while a reference could dangle after the first suspension.
Routine LooksEditorController::LoadSceneRoutine(std::string scene) {
    Show(playerObject.Get(), false);
    Show(loadingPanel.Get(), true);
    auto op = SceneManager::LoadSceneAsync(scene);
    while (!op->isDone) {
        // std::nearbyint rounds halves to even by default, so a progress of 0.625 gives 62.5 and
        // shows "Loading...62".
        if (Text* t = loadingText.Get())
            t->text = "Loading..." + std::to_string(static_cast<int>(std::nearbyint(
                                         static_cast<double>(op->progress) * 100.0)));
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}

void TapMenuController::Start() {
    // SelectedTap is static and outlives this screen, so a tab left open on an earlier visit is
    // reset here.
    OnTapMenuClick("clothes");
}

void TapMenuController::OnTapMenuClick(const std::string& tapName) {
    // Everything is hidden first, so at most one grid and one mark are visible afterwards. An
    // unknown name leaves them all hidden and SelectedTap unchanged.
    for (const Ref<Object>* o :
         {&clothesGroup, &faceGroup, &hairGroup, &clothesFocus, &faceFocus, &hairFocus})
        Show(o->Get(), false);
    const struct {
        const char* name;
        const Ref<Object>* group;
        const Ref<Object>* focus;
    } tabs[] = {{"clothes", &clothesGroup, &clothesFocus},
                {"face", &faceGroup, &faceFocus},
                {"hair", &hairGroup, &hairFocus}};
    for (const auto& t : tabs)
        if (tapName == t.name) {
            Show(t.group->Get(), true);
            Show(t.focus->Get(), true);
            LooksEditorController::SelectedTap = tapName;
        }
    // The redraw must follow the change of SelectedTap, which decides the item name and the bottom
    // menu.
    if (LooksEditorController* c = looksEditorController.Get()) c->DrawEverything();
}
