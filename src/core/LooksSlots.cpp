/*
 * Keeps the hero's owned and worn looks in a key-value store. A static table gives each slot its
 * keys and defaults, and the slot methods look up their row there before touching the store. Owned
 * lists go through ListStore, which spreads them over a count key and numbered element keys, while
 * a worn item is one string.
 */
#include "core/LooksSlots.h"

#include <algorithm>

#include "platform/store/KeyValueStore.h"

const std::vector<LooksSlots::Row>& LooksSlots::Table() {
    // RowOf indexes this table by the slot's number, so the rows must stay in enum order:
    // Slot::Hair is 2 and must find the purchasedHair row.
    static const std::vector<Row> table{
        {Slot::Armor, "purchasedClothes", {"UberSoldier"}, "currentClothes", "UberSoldier"},
        {Slot::Face, "purchasedFaces", {"HeadScar"}, "currentFace", "HeadScar"},
        {Slot::Hair, "purchasedHair", {"CoolBoy"}, "currentHair", "CoolBoy"},
        {Slot::Helmet, "purchasedHelmets", {"Headband", "None"}, "currentHelmet", "Headband"},
        {Slot::Eyes, "purchasedEyes", {"Male"}, "currentEyes", "Male"},
    };
    return table;
}

const LooksSlots::Row& LooksSlots::RowOf(Slot slot) {
    return Table()[static_cast<size_t>(slot)];
}

std::vector<std::string> LooksSlots::Purchased(const KeyValueStore& store, Slot slot) {
    const Row& row = RowOf(slot);
    return ListStore::Get(store, row.listKey, row.listDefault);
}

void LooksSlots::SetPurchased(KeyValueStore& store, Slot slot,
                              const std::vector<std::string>& list) {
    ListStore::Set(store, RowOf(slot).listKey, list);
}

void LooksSlots::AddPurchased(KeyValueStore& store, Slot slot, const std::string& name) {
    // Reading through the defaults first means a new player's starting items are written out too:
    // buying Medic stores UberSoldier, Medic and a count of 2.
    auto list = Purchased(store, slot);
    list.push_back(name);
    SetPurchased(store, slot, list);
}

std::string LooksSlots::Current(const KeyValueStore& store, Slot slot) {
    const Row& row = RowOf(slot);
    return store.GetString(row.currentKey, row.currentDefault);
}

void LooksSlots::SetCurrent(KeyValueStore& store, Slot slot, const std::string& name) {
    store.SetString(RowOf(slot).currentKey, name);
}

std::vector<std::string> ListStore::Get(const KeyValueStore& store, const std::string& key,
                                        const std::vector<std::string>& defaultValue) {
    int n = store.GetInt(key + "Count", static_cast<int>(defaultValue.size()));
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        std::string d;
        // The empty check keeps size() - 1 from wrapping around. With the helmet defaults and a
        // stored count of 3, a missing element 2 is clamped to index 1 and gives "None".
        if (!defaultValue.empty()) d = defaultValue[std::min<size_t>(i, defaultValue.size() - 1)];
        out.push_back(store.GetString(key + std::to_string(i), d));
    }
    return out;
}

void ListStore::Set(KeyValueStore& store, const std::string& key,
                    const std::vector<std::string>& list) {
    // The count bounds what Get reads, so elements left over from a longer list are ignored.
    store.SetInt(key + "Count", static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) store.SetString(key + std::to_string(i), list[i]);
    store.Save();
}

LooksSlots::Slot LooksSlots::SlotOf(LooksItemParameters::ItemType type) {
    using ItemType = LooksItemParameters::ItemType;
    switch (type) {
        case ItemType::helmet:
            return Slot::Helmet;
        case ItemType::armor:
            return Slot::Armor;
        case ItemType::head:
            return Slot::Face;
        case ItemType::hair:
            return Slot::Hair;
        case ItemType::eye:
            return Slot::Eyes;
    }
    return Slot::Helmet;
}
