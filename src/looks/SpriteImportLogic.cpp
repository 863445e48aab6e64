/*
 * Merges the kit's sprite groups into the looks catalogue, one item type at a time, and writes the
 * catalogue as JSON. WriteItems does the work for the five typed calls: it pairs each group with
 * an icon by path, then refreshes an existing item's icon or appends a new item. The counters and
 * the problem list are not cleared between calls, so they add up over several imports.
 */
#include "looks/SpriteImportLogic.h"

#include <map>
#include <nlohmann/json.hpp>

#include "core/LooksKitPart.h"
#include "platform/kit/IconCollection.h"
#include "platform/kit/SpriteCollection.h"

using ItemType = LooksItemParameters::ItemType;

const char* SpriteImportLogic::TypeName(ItemType type) {
    static constexpr const char* kNames[] = {"helmet", "armor", "head", "hair", "eye"};
    // Indexed by the enum's numeric value, so the table must keep the order of ItemType.
    return kNames[static_cast<int>(type)];
}

bool SpriteImportLogic::WriteHelmetItems() {
    return WriteItems(ItemType::helmet);
}
bool SpriteImportLogic::WriteArmorItems() {
    return WriteItems(ItemType::armor);
}
bool SpriteImportLogic::WriteHeadItems() {
    return WriteItems(ItemType::head);
}
bool SpriteImportLogic::WriteHairItems() {
    return WriteItems(ItemType::hair);
}
bool SpriteImportLogic::WriteEyeItems() {
    return WriteItems(ItemType::eye);
}

bool SpriteImportLogic::WriteItems(ItemType type) {
    if (!looksCollection || !spritesCollection || !iconCollection) {
        problems.push_back("the catalogue, the sprite collection and the icons must all be set");
        return false;
    }
    std::map<std::string, const KitIcon*> icons;
    // Points into iconCollection, which must stay unchanged during the import. For a repeated path
    // emplace keeps the first icon.
    for (const KitIcon& icon : iconCollection->icons) icons.emplace(icon.path, &icon);

    std::vector<LooksItemParameters>& items = looksCollection->LooksItems;
    for (const SpriteGroup& group : spritesCollection->Groups(KitPartOf(type))) {
        auto icon = icons.find(group.path);
        if (icon == icons.end()) {
            problems.push_back("sprite group \"" + group.path +
                               "\" has no icon; the import of its part stops there");
            return false;
        }
        // Matched by type and group id, not by name, so a renamed item is still found. The pointer
        // is used before anything is appended, since push_back may move the items.
        LooksItemParameters* existing = nullptr;
        for (LooksItemParameters& item : items)
            if (item.type == type && item.spriteGroupEntry.name == group.id) existing = &item;
        if (existing) {
            existing->icon.path = icon->second->sprite;
            ++kept;
            continue;
        }
        bool nameTaken = false;
        // Compared with items of every type, including those added earlier in this run: a hair
        // group cannot take the name of a helmet.
        for (const LooksItemParameters& item : items) nameTaken |= item.verboseName == group.name;
        if (nameTaken) {
            // The game keys items by name; a second one would shadow the first.
            problems.push_back("sprite group \"" + group.path + "\": an item is already named \"" +
                               group.name + "\"; left out");
            continue;
        }
        // Price, unlock level and the purchased and equipped flags keep the record's default
        // values.
        LooksItemParameters item;
        item.verboseName = group.name;
        item.type = type;
        item.icon.path = icon->second->sprite;
        item.spriteGroupEntry.name = group.id;
        items.push_back(item);
        ++added;
    }
    // Also reached when groups were left out for a taken name; those show only in `problems`.
    return true;
}

std::string SpriteImportLogic::ToJson(const LooksCollection& collection) {
    // ordered_json keeps keys in insertion order, where the plain json type would sort them by
    // name, so the assignments below fix the field order of the output.
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const LooksItemParameters& item : collection.LooksItems) {
        nlohmann::ordered_json j;
        j["verboseName"] = item.verboseName;
        j["type"] = TypeName(item.type);
        j["icon"] = item.icon.path;
        j["priceCoins"] = item.priceCoins;
        j["priceGems"] = item.priceGems;
        j["isPurchased"] = item.isPurchased;
        j["isEquipped"] = item.isEquipped;
        j["unlockLevel"] = item.unlockLevel;
        j["spriteGroupEntry"] = item.spriteGroupEntry.name;
        items.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["LooksItems"] = std::move(items);
    return root.dump(2) + "\n";
}
