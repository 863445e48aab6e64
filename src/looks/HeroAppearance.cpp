/*
 * Dresses a kit character in five catalogue items and its weapon. DrawFigure does the full job: it
 * rebuilds the catalogue index, applies the items, copies the eyes into the facial expressions,
 * tints the hair, then draws the weapon and passes its statistics to the firearm. PutOn changes a
 * single item through the same Apply and TintHair steps. Missing catalogue items, weapon groups or
 * descriptions are logged and the rest of the figure is still drawn.
 */
#include "looks/HeroAppearance.h"

#include <iterator>

#include "core/GameController.h"
#include "looks/IHeroFirearm.h"
#include "looks/WeaponHandOver.h"
#include "platform/engine/Log.h"
#include "platform/kit/Character.h"
#include "platform/kit/KitLibrary.h"
#include "platform/render/SpriteRenderer.h"

using ItemType = LooksItemParameters::ItemType;

// Looks on the figure's own object first, then below it, and remembers what it finds. EnsureRig
// runs on every call, so callers can change parts of the returned character at once. Returns
// nullptr when the figure has none.
Character* HeroAppearance::FigureCharacter() {
    if (!character) character = GetObject().GetComponent<Character>();
    if (!character) character = GetObject().GetComponentInChildren<Character>(true);
    if (Character* c = character.Get()) c->EnsureRig();
    return character.Get();
}

// The map holds copies, so a pointer returned by FindItem is valid only until the next rebuild.
// When two items share a verboseName, the later one replaces the earlier.
void HeroAppearance::BuildLooksDict() {
    looksCollectionDict.clear();
    for (const LooksItemParameters& item : looksCollection.LooksItems)
        looksCollectionDict[item.verboseName] = item;
}

const LooksItemParameters* HeroAppearance::FindItem(const std::string& verboseName) {
    // Covers callers that come here before any DrawFigure. A filled index is not refreshed here,
    // so later edits to looksCollection show up only after BuildLooksDict runs again.
    if (looksCollectionDict.empty()) BuildLooksDict();
    auto it = looksCollectionDict.find(verboseName);
    if (it != looksCollectionDict.end()) return &it->second;
    Log::Warning("Looks item \"" + verboseName + "\" is not in the looks catalogue; " + Name() +
                 " leaves its part as it is");
    return nullptr;
}

// The part is chosen by the slot argument, not by item.type. DrawFigure passes the slot in which
// the name was given, while PutOn passes the item's own type.
void HeroAppearance::Apply(ItemType slot, const LooksItemParameters& item) {
    Character* c = FigureCharacter();
    if (!c) return;
    const std::string& group = item.spriteGroupEntry.name;
    switch (slot) {
        case ItemType::helmet:
            c->Equip(EquipmentPart::Helmet, group);
            break;
        case ItemType::armor:
            c->Equip(EquipmentPart::Armor, group);
            break;
        case ItemType::head:
            c->SetBody(BodyPart::Head, group);
            break;
        case ItemType::hair:
            c->SetBody(BodyPart::Hair, group);
            break;
        case ItemType::eye:
            c->SetBody(BodyPart::Eyes, group);
            break;
    }
}

void HeroAppearance::PutOn(const LooksItemParameters& item) {
    Apply(item.type, item);
    if (item.type == ItemType::hair) TintHair(item.verboseName);
}

void HeroAppearance::TintHair(const std::string& hairName) {
    // The renderer is looked up once and kept. If the path does not exist, the hair keeps its
    // colour and the search is repeated on the next call.
    if (!hairSpriteRenderer)
        if (Object* hair = GetObject().FindChild(kHairPath))
            hairSpriteRenderer = hair->GetComponent<SpriteRenderer>();
    SpriteRenderer* hair = hairSpriteRenderer.Get();
    if (!hair) return;
    // "Style" hair is drawn in its own colours; the rest is grey art worn dark brown.
    hair->color = hairName.find("Style") != std::string::npos ? Color::White() : defaultHairColor;
}

void HeroAppearance::DrawFigure(const LooksNames& names) {
    Character* c = FigureCharacter();
    if (!c) {
        Log::Warning(Name() + ": no kit character on the figure; nothing drawn");
        return;
    }
    BuildLooksDict();
    // The row order is relied on below, where items[3] is the hair and items[4] the eyes.
    // Reordering or inserting rows means changing those indexes too.
    const std::pair<ItemType, const std::string*> slots[] = {
        {ItemType::helmet, &names.helmet}, {ItemType::armor, &names.clothes},
        {ItemType::head, &names.face},     {ItemType::hair, &names.hair},
        {ItemType::eye, &names.eyes},
    };
    // Starts as all nulls, and a name missing from the catalogue leaves its entry null, so that
    // part stays as it was.
    const LooksItemParameters* items[std::size(slots)] = {};
    for (size_t i = 0; i < std::size(slots); ++i)
        if ((items[i] = FindItem(*slots[i].second))) Apply(slots[i].first, *items[i]);

    // The first three faces show the chosen eyes, so expression changes keep them.
    if (const SpriteGroup* eyes = c->GetBody(BodyPart::Eyes))
        if (const KitSprite* s = eyes->Sprite())
            for (size_t i = 0; i < c->expressions.size() && i < 3; ++i) c->expressions[i].eyes = *s;
    if (items[3]) TintHair(items[3]->verboseName);
    // Sets the eyes once more, now that the expressions hold the new eye sprite.
    if (items[4]) Apply(ItemType::eye, *items[4]);

    GameController* game = GameController::Instance;
    // DrawWeapon and HandOverWeapon dereference GameController::Instance without a test and rely
    // on this return. The looks themselves need no game state and are already drawn.
    if (!game) {
        Log::Warning(Name() + ": no game state; the figure is drawn without a weapon");
        return;
    }
    const std::string weapon = game->equippedWeapon();
    DrawWeapon(weapon);
    HandOverWeapon(weapon);
}

// Finds the sprites in the collection named by GameController's weaponsCollection, not by this
// component's member of the same name, which HandOverWeapon uses. An unknown collection leaves the
// index empty, which ends in the same warning as an unknown weapon.
void HeroAppearance::DrawWeapon(const std::string& weaponName) {
    weaponsSpriteDict.clear();
    const std::string& collection =
        GameController::Instance->weaponsCollection.spriteCollection.name;
    if (SpriteCollection* sprites = KitLibrary::Main().FindSpriteCollection(collection))
        for (const SpriteGroup& g : sprites->Groups(KitPart::Firearm2H))
            weaponsSpriteDict[g.name] = &g;
    auto it = weaponsSpriteDict.find(weaponName);
    if (it == weaponsSpriteDict.end())
        Log::Warning("No two-handed firearm sprite group \"" + weaponName +
                     "\" in sprite collection \"" + collection + "\"; the figure holds nothing");
    // Passing nullptr for an unknown weapon replaces the one held before, so the figure does not
    // keep showing an outdated gun.
    FigureCharacter()->Equip(EquipmentPart::Firearm2H,
                             it == weaponsSpriteDict.end() ? nullptr : it->second);
}

// Joins three sources: the statistics come from the game state's current weapon, the bullet name
// from this component's weapon records and the description from the kit. weaponName must therefore
// be the equipped weapon, or the statistics would belong to another one.
void HeroAppearance::HandOverWeapon(const std::string& weaponName) {
    GameController& game = *GameController::Instance;
    const int fireRate = game.GetCurrentWeaponFireRate();
    const int bulletSpeed = game.GetCurrentWeaponBulletSpeed();
    const int accuracy = game.GetCurrentWeaponAccuracy();
    PrefabRef projectile;
    for (const WeaponParameters& w : weaponsCollection.weaponParameters)
        if (w.name == weaponName) projectile = w.projectilePrefab;  // the last record wins
    FirearmCollection* firearms =
        KitLibrary::Main().FindFirearmCollection(weaponsCollection.firearmcollection.name);
    FirearmDescription* description = firearms ? firearms->Find(weaponName) : nullptr;

    // Gives null both for an empty field and for a component that does not implement IHeroFirearm.
    // Testing this before the description keeps figures that do not shoot from logging a warning.
    auto* firearm = dynamic_cast<IHeroFirearm*>(customFirearm.Get());
    if (!firearm) return;  // a figure that does not shoot
    if (!description) {
        Log::Warning("No firearm description \"" + weaponName + "\" in firearm collection \"" +
                     weaponsCollection.firearmcollection.name +
                     "\"; the firearm keeps its settings");
        return;
    }
    Prefab bullet;
    // The resolver is tested first because calling an empty std::function throws. An empty name, a
    // missing resolver and an empty result all lead to the default bullet.
    if (!projectile.Empty() && projectilePrefabs) bullet = projectilePrefabs(projectile);
    if (!bullet) bullet = defaultProjectilePrefab;
    WeaponHandOver::Apply(*description, *firearm, fireRate, bulletSpeed, accuracy, bullet);
}
