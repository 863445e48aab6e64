#pragma once
#include <string>
#include <vector>

#include "core/ConfigRecords.h"

class KeyValueStore;

/// The hero's looks slots in the key-value store: each slot has an owned-items list and a worn
/// item, stored under its own keys with its own defaults. One table row per slot; the game
/// state's looks methods read and write through it.
class LooksSlots {
  public:
    enum class Slot { Armor, Face, Hair, Helmet, Eyes };

    struct Row {
        Slot slot;
        /// Owned items: a string list under this key (see ListStore).
        const char* listKey;
        /// The owned items of a new player, element by element.
        std::vector<std::string> listDefault;
        /// The worn item's key and default.
        const char* currentKey;
        const char* currentDefault;
    };

    /// Every slot, in the order of Slot.
    static const std::vector<Row>& Table();
    static const Row& RowOf(Slot slot);
    /// The slot a looks item of this type goes in.
    static Slot SlotOf(LooksItemParameters::ItemType type);

    static std::vector<std::string> Purchased(const KeyValueStore& store, Slot slot);
    /// Writes the list and flushes.
    static void SetPurchased(KeyValueStore& store, Slot slot, const std::vector<std::string>& list);
    /// Appends one item to the owned list and flushes.
    static void AddPurchased(KeyValueStore& store, Slot slot, const std::string& name);
    static std::string Current(const KeyValueStore& store, Slot slot);
    /// Sets the worn item in memory (not flushed).
    static void SetCurrent(KeyValueStore& store, Slot slot, const std::string& name);
};

/// The string-list encoding of the key-value store: key + "Count", then key + "0", key + "1"...
class ListStore {
  public:
    /// A missing count is the default's size; a missing element is the default's element at
    /// that index (its last one beyond it; "" for an empty default).
    static std::vector<std::string> Get(const KeyValueStore& store, const std::string& key,
                                        const std::vector<std::string>& defaultValue);
    /// Writes the count and every element, then flushes.
    static void Set(KeyValueStore& store, const std::string& key,
                    const std::vector<std::string>& list);
};
