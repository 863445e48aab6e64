#pragma once
#include <functional>
#include <map>
#include <string>

#include "core/ConfigRecords.h"
#include "looks/LooksNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Character;
class SpriteRenderer;
struct SpriteGroup;

/// What the hero's figures share: drawing five looks items and the equipped weapon on a kit
/// character, the hair tint, and handing the weapon's statistics to the figure's firearm.
/// PlayerAppearance draws the player's own look; CharacterAppearance a ready-made hero's.
class HeroAppearance : public Component {
  public:
    /// The authored weapons (firearm descriptions are looked up in its `firearmcollection`).
    WeaponsCollection weaponsCollection;
    /// The figure's firearm, a component implementing IHeroFirearm; empty on figures that do
    /// not shoot.
    Ref<Component> customFirearm;
    /// Bullet template for a weapon whose own template is missing.
    Prefab defaultProjectilePrefab;
    /// Turns a weapon's `projectilePrefab` name into its template (content sets it); without
    /// it, or when it gives nothing, the default template is used.
    std::function<Prefab(const PrefabRef&)> projectilePrefabs;
    /// The authored looks catalogue.
    LooksCollection looksCollection;
    /// The figure's kit character; found on the figure when not set.
    Ref<Character> character;
    /// Found under the figure at kHairPath when first needed.
    Ref<SpriteRenderer> hairSpriteRenderer;
    /// The tint of hair that is not a "Style" hair: dark brown.
    Color defaultHairColor{0.2376544f, 0.1144f, 0.0f, 1.0f};
    /// Built when drawing: `verboseName` -> item, and weapon name -> two-handed firearm group.
    std::map<std::string, LooksItemParameters> looksCollectionDict;
    std::map<std::string, const SpriteGroup*> weaponsSpriteDict;

    /// Where the hair renderer hangs under the figure.
    static constexpr const char* kHairPath = "Animation/Body/Upper/Head/Hair";

  protected:
    /// Draws the five items and the game state's equipped weapon, then hands the weapon's
    /// statistics to `customFirearm` when there is one.
    void DrawFigure(const LooksNames& names);
    /// The single kit call of the item's type (hair is tinted too).
    void PutOn(const LooksItemParameters& item);
    /// The catalogue item of that name, or nullptr (logged: an authoring error).
    const LooksItemParameters* FindItem(const std::string& verboseName);
    void BuildLooksDict();
    Character* FigureCharacter();

  private:
    void Apply(LooksItemParameters::ItemType slot, const LooksItemParameters& item);
    void TintHair(const std::string& hairName);
    void DrawWeapon(const std::string& weaponName);
    void HandOverWeapon(const std::string& weaponName);
};
