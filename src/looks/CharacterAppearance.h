#pragma once
#include <string>

#include "looks/CharacterName.h"
#include "looks/HeroAppearance.h"
#include "platform/engine/Event.h"

namespace ChooseYourHero {

/// A ready-made hero of the first-run character choice: shows its fixed five items (with the
/// game state's weapon) and, when chosen, gives them to the player, equips them and tells the
/// boot to go on.
class CharacterAppearance : public HeroAppearance {
  public:
    CharacterName characterName = CharacterName::Female;
    /// The items shown, by `verboseName`; set from the hero's table when it starts (other
    /// `characterName` values keep what was authored).
    std::string helmet;
    std::string clothes;
    std::string face;
    std::string hair;
    std::string eyes;

    /// Raised once a hero has been chosen (the boot loader then loads the tutorial).
    static inline Event<> ChooseCharacter;

    /// Sets the five names by `characterName`, then draws the hero.
    void Awake() override;
    void Start() override;

    /// The choose control: equips and owns the hero's five items, raises ChooseCharacter,
    /// and reports the choice ("CHOOSE_YOUR_HERO", the hero's button name).
    void SelectCharacter();
    /// Equips an item and adds it to its owned list unless it is there already.
    void EquipItem(const LooksItemParameters& looksItem);
    /// Sets the game state's equipped value of the item's type to its name.
    void SelectNewItem(const LooksItemParameters& looksItem);
    /// True when the item is in its type's owned list.
    static bool IsItemPurchased(const LooksItemParameters& looksItem);
    /// Draws the hero's five items and the game state's equipped weapon.
    void RenderCharacterAppearance();

    /// The hero's five items, or false for a name without a table row.
    static bool ReadyMadeLooks(CharacterName name, LooksNames& looks);
    /// "FEMALE", "ADVENTURER", "EVIL"; empty for other names (nothing is reported).
    static std::string ButtonName(CharacterName name);

  private:
    void TakeReadyMadeLooks();
    LooksNames Names() const { return {helmet, clothes, face, hair, eyes}; }
};

}  // namespace ChooseYourHero

// The boot loader listens to the choice by this name.
using ChooseYourHero::CharacterAppearance;
