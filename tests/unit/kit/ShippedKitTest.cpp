/*
 * Checks the real data folder for agreement between the game's records and the character kit.
 * SetUp loads both, and each test walks one list, of looks, weapons or groups, and looks up its
 * counterpart in the kit by name or path. Image files are checked for existence on disk, and sets
 * catch two items that share the same drawing. A data change that breaks a name, a file or a
 * needed value fails here with the item's name or path in the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/GameController.h"
#include "core/LooksKitPart.h"
#include "core/RecordsLoader.h"
#include "platform/kit/KitLibrary.h"

namespace {
using ItemType = LooksItemParameters::ItemType;

class ShippedKitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on both
        // loads having succeeded.
        ASSERT_TRUE(r.ok) << r.error;
        records_ = r.records;
        ASSERT_TRUE(kit_.LoadFolder(std::string(ORBIT_SOURCE_DATA_DIR) + "/kit"));
    }
    static bool Exists(const std::string& path) {
        // Paths in the kit are relative to the data folder; a directory of that name doesn't
        // count.
        return std::filesystem::is_regular_file(std::string(ORBIT_SOURCE_DATA_DIR) + "/" + path);
    }
    GameRecords records_;
    KitLibrary kit_;
};

TEST_F(ShippedKitTest, EveryLooksItemHasItsOwnDrawnGroupInItsPart) {
    SpriteCollection* character = kit_.FindSpriteCollection("Character");
    ASSERT_NE(character, nullptr);
    std::set<std::string> images;
    for (const LooksItemParameters& item : records_.looks.LooksItems) {
        SCOPED_TRACE(item.verboseName);
        const SpriteGroup* g = character->Find(KitPartOf(item.type), item.spriteGroupEntry.name);
        ASSERT_NE(g, nullptr) << "no group " << item.spriteGroupEntry.name;
        // This item must have a group but no image, so it skips the file and uniqueness checks
        // that would fail for it.
        if (item.verboseName == "None") {
            EXPECT_EQ(g->Sprite(), nullptr);  // the bare head
            continue;
        }
        // Joins the group's image paths into one key, such as "a.svg;b.svg;". Two items may share
        // some images, but not the whole list in the same order.
        std::string all;
        for (const KitSprite& s : g->sprites) {
            if (s.IsMarker()) continue;
            EXPECT_TRUE(Exists(s.path)) << s.path;
            all += s.path + ";";
        }
        EXPECT_FALSE(all.empty());
        // insert reports false when the key is already in the set, which means an earlier item has
        // the same images.
        EXPECT_TRUE(images.insert(all).second) << "drawn like another item";
    }
    // The kit names of the game state's table exist as well.
    for (const auto& [name, id] : GameController::LooksNameToId()) {
        bool found = false;
        // The table gives an id without its part, so a match in any of the three parts is enough.
        for (KitPart p : {KitPart::Armor, KitPart::Head, KitPart::Hair})
            found |= character->Find(p, id) != nullptr;
        EXPECT_TRUE(found) << name << " -> " << id;
    }
}

TEST_F(ShippedKitTest, EveryWeaponHasAFirearmGroupAndDescription) {
    const WeaponsCollection& w = records_.weapons;
    SpriteCollection* sprites = kit_.FindSpriteCollection(w.spriteCollection.name);
    FirearmCollection* firearms = kit_.FindFirearmCollection(w.firearmcollection.name);
    ASSERT_NE(sprites, nullptr);
    ASSERT_NE(firearms, nullptr);
    std::set<std::string> rifles;
    for (const WeaponParameters& weapon : w.weaponParameters) {
        SCOPED_TRACE(weapon.name);
        const SpriteGroup* g = sprites->Find(KitPart::Firearm2H, weapon.name);
        ASSERT_NE(g, nullptr);
        // Firing code reads these by name and by index.
        ASSERT_GE(g->sprites.size(), 8u);
        EXPECT_EQ(g->sprites[6].name, "Slide");
        EXPECT_EQ(g->sprites[7].name, "SlideFire");
        for (const char* name : {"Rifle", "Bullet", "Shell", "Magazine", "Forestock"}) {
            const KitSprite* s = g->Find(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_TRUE(Exists(s->path)) << s->path;
        }
        ASSERT_NE(g->Find("Muzzle"), nullptr);
        EXPECT_GT(g->Find("Muzzle")->offset.x, 0.3f);  // in front of the grip
        // Compares the rifle image alone, so two weapons may share a magazine or shell but not the
        // body.
        EXPECT_TRUE(rifles.insert(g->Find("Rifle")->path).second);
        const FirearmDescription* d = firearms->Find(weapon.name);
        ASSERT_NE(d, nullptr);
        if (d->Type == FirearmType::Shotgun) {
            // A missing or unreadable Spread reads as 0 and fails, as does 1: a shotgun must have
            // a spread of at least 2.
            EXPECT_GT(d->GetMetaInt("Spread").value_or(0), 1);
        }
        if (d->LoadType == FirearmLoadType::Lamp) {
            EXPECT_TRUE(d->GetMetaColor("LampFire"));
            EXPECT_TRUE(d->GetMetaColor("LampReady"));
        }
        // A weapon that isn't loaded automatically needs a load clip with a real duration.
        if (!d->AutomaticLoad) {
            EXPECT_GT(d->LoadAnimation.length, 0.0f);
        }
    }
}

TEST_F(ShippedKitTest, EveryGroupHasAnIcon) {
    IconCollection* icons = kit_.FindIconCollection(records_.weapons.iconCollection.name);
    ASSERT_NE(icons, nullptr);
    for (const char* collection : {"Character", "Weapons"}) {
        SpriteCollection* c = kit_.FindSpriteCollection(collection);
        ASSERT_NE(c, nullptr);
        for (KitPart p : {KitPart::Head, KitPart::Hair, KitPart::Eyes, KitPart::Armor,
                          KitPart::Helmet, KitPart::Firearm2H})
            for (const SpriteGroup& g : c->Groups(p)) {
                const KitIcon* icon = icons->Find(g.path);
                ASSERT_NE(icon, nullptr) << g.path;
                EXPECT_TRUE(Exists(icon->sprite)) << icon->sprite;
            }
    }
}
}  // namespace
