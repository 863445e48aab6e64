/*
 * Checks that importing the character kit reproduces the shipped looks catalogue. The fixture
 * loads the committed catalogue and the kit anew for each test, and Import wires a
 * SpriteImportLogic to them and to a target collection. The tests then import into an empty
 * collection, into a copy of the catalogue, and into a copy after new groups were added to the
 * kit. The last one goes through the command line tool. Comparisons use the JSON text, so item
 * order and formatting count as well as values.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/RecordsLoader.h"
#include "looks/SpriteImportLogic.h"
#include "platform/kit/KitLibrary.h"
#include "unit/authoring/ToolRun.h"

// The looks catalogue import on the shipped kit and catalogue.
namespace {
using ItemType = LooksItemParameters::ItemType;

class LooksImportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
        ASSERT_TRUE(r.ok) << r.error;
        committed_ = r.records.looks;
        ASSERT_TRUE(kit_.LoadFolder(std::string(ORBIT_SOURCE_DATA_DIR) + "/kit"));
    }
    // The returned object holds pointers to the target and into kit_, so both must outlive it.
    // Changes a test makes to the kit are seen by the import.
    SpriteImportLogic Import(LooksCollection& into) {
        SpriteImportLogic import;
        import.looksCollection = &into;
        import.spritesCollection = kit_.FindSpriteCollection("Character");
        import.iconCollection = kit_.FindIconCollection("WeaponIcons");
        return import;
    }
    // Joins type and group name, as in "armor/Santa1", so groups of the same name under different
    // types stay apart. A group name may itself contain a slash: "hair/Style/ArielStyle 1".
    static std::string Key(const LooksItemParameters& i) {
        return std::string(SpriteImportLogic::TypeName(i.type)) + "/" + i.spriteGroupEntry.name;
    }

    LooksCollection committed_;
    KitLibrary kit_;
};
}  // namespace

TEST_F(LooksImportTest, TheCommittedCatalogueIsTheImportPlusItsHandSetFields) {
    LooksCollection fresh;
    SpriteImportLogic import = Import(fresh);
    for (ItemType t :
         {ItemType::helmet, ItemType::armor, ItemType::head, ItemType::hair, ItemType::eye})
        ASSERT_TRUE(import.WriteItems(t));
    EXPECT_TRUE(import.problems.empty());
    // The loop further down looks up committed items in the import. Equal counts cover the other
    // direction, a kit group that the catalogue lacks.
    ASSERT_EQ(fresh.LooksItems.size(), committed_.LooksItems.size());

    // What the import makes: the group's name, the kit's icon, free, unlocked, not flagged.
    std::map<std::string, LooksItemParameters> byGroup;
    for (const LooksItemParameters& item : fresh.LooksItems) {
        EXPECT_EQ(item.priceCoins, 0);
        EXPECT_EQ(item.priceGems, 0);
        EXPECT_EQ(item.unlockLevel, 0);
        EXPECT_FALSE(item.isPurchased);
        EXPECT_FALSE(item.isEquipped);
        byGroup[Key(item)] = item;
    }
    EXPECT_EQ(byGroup["hair/Style/ArielStyle 1"].verboseName, "ArielStyle 1");
    EXPECT_EQ(byGroup["armor/Santa1"].verboseName, "Santa1");

    // Laying the hand-set fields (name, prices, unlock level) and order over it gives the
    // committed catalogue, byte for byte.
    LooksCollection rebuilt;
    for (const LooksItemParameters& item : committed_.LooksItems) {
        auto it = byGroup.find(Key(item));
        ASSERT_NE(it, byGroup.end()) << Key(item) << " is not imported from the kit";
        // Starts from the imported item and copies over just the four hand-set fields. Type, icon,
        // sprite group and flags stay as imported, so a difference in any that the JSON holds
        // fails the text comparison.
        LooksItemParameters made = it->second;
        made.verboseName = item.verboseName;
        made.priceCoins = item.priceCoins;
        made.priceGems = item.priceGems;
        made.unlockLevel = item.unlockLevel;
        rebuilt.LooksItems.push_back(made);
    }
    EXPECT_EQ(SpriteImportLogic::ToJson(rebuilt),
              ReadText(std::string(ORBIT_SOURCE_DATA_DIR) + "/looks.json"));
}

TEST_F(LooksImportTest, ImportingIntoTheCatalogueKeepsEveryItemAndAddsNothingTwice) {
    // Works on a copy, which leaves committed_ untouched as the reference for the final
    // comparison.
    LooksCollection catalogue = committed_;
    SpriteImportLogic import = Import(catalogue);
    // The authoring scene's start imports hair then eyes; then everything once more.
    ASSERT_TRUE(import.WriteHairItems());
    ASSERT_TRUE(import.WriteEyeItems());
    for (ItemType t :
         {ItemType::helmet, ItemType::armor, ItemType::head, ItemType::hair, ItemType::eye})
        ASSERT_TRUE(import.WriteItems(t));
    // The counter covers all seven calls on this import object. Hair and eyes were run twice, so a
    // group that is not recognised as present would show here.
    EXPECT_EQ(import.added, 0);
    // Equal text also proves that names, prices and unlock levels set by hand were not reset to
    // the import's defaults.
    EXPECT_EQ(SpriteImportLogic::ToJson(catalogue), SpriteImportLogic::ToJson(committed_));
}

TEST_F(LooksImportTest, NewGroupsAreAppendedAndAGroupWithoutIconStopsItsPart) {
    SpriteCollection* sprites = kit_.FindSpriteCollection("Character");
    IconCollection* icons = kit_.FindIconCollection("WeaponIcons");
    // The fourth field is the id that icons are matched by: "Helmet/Visor2" gets an icon entry
    // below, while "Helmet/Bare" and "Helmet/After" get none.
    SpriteGroup pictured{"Visor2", "", "Visor2", "Helmet/Visor2", {}};
    SpriteGroup bare{"Bare", "", "Bare", "Helmet/Bare", {}};
    SpriteGroup after{"After", "", "After", "Helmet/After", {}};
    sprites->Add(KitPart::Helmet, pictured);
    sprites->Add(KitPart::Helmet, bare);
    sprites->Add(KitPart::Helmet, after);
    icons->icons.push_back({"Helmet/Visor2", "kit/icons/helmet/spacevisor.svg"});

    LooksCollection catalogue = committed_;
    SpriteImportLogic import = Import(catalogue);
    // A false result does not undo earlier work. Visor2 comes before Bare and stays in the
    // catalogue, so the size grows by exactly one.
    EXPECT_FALSE(import.WriteHelmetItems());
    ASSERT_EQ(catalogue.LooksItems.size(), committed_.LooksItems.size() + 1);
    const LooksItemParameters& added = catalogue.LooksItems.back();
    EXPECT_EQ(added.verboseName, "Visor2");
    EXPECT_EQ(added.type, ItemType::helmet);
    EXPECT_EQ(added.icon.path, "kit/icons/helmet/spacevisor.svg");
    EXPECT_EQ(added.spriteGroupEntry.name, "Visor2");
    // After has no icon either, so a single problem shows that the import stopped at Bare and did
    // not go on to it.
    ASSERT_EQ(import.problems.size(), 1u);
    EXPECT_NE(import.problems[0].find("\"Helmet/Bare\" has no icon"), std::string::npos)
        << import.problems[0];
}

TEST_F(LooksImportTest, TheToolRewritesTodaysCatalogueUnchanged) {
    TempDir dir;
    const std::string out = dir.File("looks.json");
    ToolOutcome o = RunTool({"import-looks", "--out", out}, dir);
    ASSERT_EQ(o.code, 0) << o.err;
    // The count is that of the shipped catalogue and must be raised here when items are added to
    // it.
    EXPECT_NE(o.out.find("34 items kept, 0 added"), std::string::npos) << o.out;
    EXPECT_EQ(ReadText(out), ReadText(std::string(ORBIT_SOURCE_DATA_DIR) + "/looks.json"));

    // A part name the tool does not know must make it fail; the exact exit code is left open.
    ToolOutcome bad = RunTool({"import-looks", "--out", out, "--parts", "hat"}, dir);
    EXPECT_NE(bad.code, 0);
}
