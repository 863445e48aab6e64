#pragma once
#include <string>
#include <vector>

#include "core/ConfigRecords.h"

class IconCollection;
class SpriteCollection;

/// Fills the looks catalogue from the character kit: one item per sprite group of a part, named
/// after the group, pictured by the icon whose path is the group's, free and unlocked until
/// priced by hand. Authoring only; the game runs from the finished catalogue.
///
/// Items are keyed by their sprite group: a group that already has an item (same type and
/// group) keeps that item with its hand-set name, prices and unlock level, and only its icon
/// follows the kit, so importing again adds nothing twice. New groups are appended in the
/// kit's order.
class SpriteImportLogic {
  public:
    LooksCollection* looksCollection = nullptr;
    const SpriteCollection* spritesCollection = nullptr;
    const IconCollection* iconCollection = nullptr;

    /// What the last imports did, for the tool to print.
    int added = 0;
    int kept = 0;
    std::vector<std::string> problems;

    /// Each imports one part's groups; false when a group stopped the import (no icon for
    /// its path: the groups before it stay imported) or a new group's name is taken.
    bool WriteHelmetItems();
    bool WriteArmorItems();
    bool WriteHeadItems();
    bool WriteHairItems();
    bool WriteEyeItems();
    /// The list of one item type.
    bool WriteItems(LooksItemParameters::ItemType type);

    /// The catalogue in the authored format (looks.json): two-space indents, fields in the
    /// record's order, items in catalogue order, a final newline.
    static std::string ToJson(const LooksCollection& collection);
    /// The type's name as the catalogue writes it ("helmet", "armor", "head", "hair", "eye").
    static const char* TypeName(LooksItemParameters::ItemType type);
};
