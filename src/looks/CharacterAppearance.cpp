/*
 * Turns one of three fixed heroes into the player's own look. A table gives five item names per
 * character; they are copied into the fields, drawn, and on choosing looked up as looks items and
 * written to the game state as both equipped and owned. Switches on the item type route each item
 * to its matching value and list. Choosing needs a live GameController, and ChooseCharacter is
 * raised only after the items have been written.
 */
#include "looks/CharacterAppearance.h"

#include <algorithm>

#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "platform/engine/Log.h"

namespace ChooseYourHero {

using ItemType = LooksItemParameters::ItemType;

// Each row is positional: helmet, clothes, face, hair, eyes, the same order Names() uses. The
// closing "Female" or "Male" is therefore an eyes item, not a setting for the whole hero. When the
// result is false, looks is left untouched.
bool CharacterAppearance::ReadyMadeLooks(CharacterName name, LooksNames& looks) {
    switch (name) {
        case CharacterName::Female:
            looks = {"None", "Medic", "Head", "ArielStyle 1", "Female"};
            return true;
        case CharacterName::Adventurer:
            looks = {"AdventurerCap", "Adventurer", "HeadScar", "CoolBoy", "Male"};
            return true;
        case CharacterName::Evil:
            looks = {"Headband", "UberSoldier", "THead", "Mohawk", "Male"};
            return true;
    }
    return false;
}

std::string CharacterAppearance::ButtonName(CharacterName name) {
    switch (name) {
        case CharacterName::Female:
            return "FEMALE";
        case CharacterName::Adventurer:
            return "ADVENTURER";
        case CharacterName::Evil:
            return "EVIL";
    }
    return {};
}

// Known from the moment the hero is shown (Awake), so a tap in that same frame chooses it, and
// again at Start for a name set after the component was added.
void CharacterAppearance::Awake() {
    TakeReadyMadeLooks();
}

void CharacterAppearance::Start() {
    // Must come before the drawing, which reads the five fields.
    TakeReadyMadeLooks();
    RenderCharacterAppearance();
}

void CharacterAppearance::TakeReadyMadeLooks() {
    LooksNames looks;
    // The row goes into a local first, so a name without one leaves the authored fields as they
    // are.
    if (ReadyMadeLooks(characterName, looks)) {
        helmet = looks.helmet;
        clothes = looks.clothes;
        face = looks.face;
        hair = looks.hair;
        eyes = looks.eyes;
    }
}

void CharacterAppearance::RenderCharacterAppearance() {
    DrawFigure(Names());
}

void CharacterAppearance::SelectCharacter() {
    // EquipItem and SelectNewItem dereference the instance unchecked, so this test protects the
    // whole loop below. Returning early also leaves ChooseCharacter unraised, and the player can
    // try again later.
    if (!GameController::Instance) {
        Log::Warning(Name() + ": no game state; the hero cannot be chosen yet");
        return;
    }
    // A name that matches no item is skipped, and the equipped value of that type then stays what
    // it was.
    for (const std::string& name : {helmet, clothes, face, hair, eyes})
        if (const LooksItemParameters* item = FindItem(name)) EquipItem(*item);
    // Follows the loop so that listeners already see the new equipment in the game state.
    ChooseCharacter.Raise();
    const std::string button = ButtonName(characterName);
    // A hero without a button name is still chosen and equipped; only the report is left out.
    if (button.empty()) return;
    if (auto* analytics = Quorvex::ProductAnalytics::ProductAnalytics::Instance)
        analytics->UIClickButtonEvent("CHOOSE_YOUR_HERO", button);
}

// Needs an existing game state, which SelectCharacter checks beforehand; any other caller must do
// the same.
void CharacterAppearance::EquipItem(const LooksItemParameters& looksItem) {
    SelectNewItem(looksItem);
    // Equipping comes first, so an item already owned is still put on; this return only keeps a
    // second copy of its name out of the owned list.
    if (IsItemPurchased(looksItem)) return;
    GameController& game = *GameController::Instance;
    const std::string& name = looksItem.verboseName;
    switch (looksItem.type) {
        case ItemType::helmet:
            game.AddItemToPurchasedHelmets(name);
            break;
        case ItemType::armor:
            game.AddItemToPurchasedClothes(name);
            break;
        case ItemType::head:
            game.AddItemToPurchasedFaces(name);
            break;
        case ItemType::hair:
            game.AddItemToPurchasedHair(name);
            break;
        case ItemType::eye:
            game.AddItemToPurchasedEyes(name);
            break;
    }
}

void CharacterAppearance::SelectNewItem(const LooksItemParameters& looksItem) {
    GameController& game = *GameController::Instance;
    const std::string& name = looksItem.verboseName;
    // The item types and the game state use different words: armor sets the clothes, head sets the
    // face. Keep these pairs in step with the switches in EquipItem and IsItemPurchased, or an
    // item could be equipped under one type and owned under another.
    switch (looksItem.type) {
        case ItemType::helmet:
            game.currentHelmet(name);
            break;
        case ItemType::armor:
            game.currentClothes(name);
            break;
        case ItemType::head:
            game.currentFace(name);
            break;
        case ItemType::hair:
            game.currentHair(name);
            break;
        case ItemType::eye:
            game.currentEyes(name);
            break;
    }
}

bool CharacterAppearance::IsItemPurchased(const LooksItemParameters& looksItem) {
    const GameController* game = GameController::Instance;
    if (!game) return false;
    // Stays empty for a type without a case, which makes the search below answer false.
    std::vector<std::string> owned;
    switch (looksItem.type) {
        case ItemType::helmet:
            owned = game->purchasedHelmets();
            break;
        case ItemType::armor:
            owned = game->purchasedArmor();
            break;
        case ItemType::head:
            owned = game->purchasedFaces();
            break;
        case ItemType::hair:
            owned = game->purchasedHair();
            break;
        case ItemType::eye:
            owned = game->purchasedEyes();
            break;
    }
    // An exact match on verboseName within the item's own type, so an item of the same name in
    // another list does not count as owned.
    return std::find(owned.begin(), owned.end(), looksItem.verboseName) != owned.end();
}

}  // namespace ChooseYourHero
