/*
 * Feeds JSON text to a kit library and checks both what can be looked up afterwards and what
 * happens when the text is wrong. LoadJson returns an empty string on success and otherwise one
 * line naming the file, the entry and the fault. The first test loads one document that uses all
 * the sections and follows the links between them. The second loads a good document and then a
 * broken one into the same library, so that it also proves nothing of the broken one gets in.
 */
#include <gtest/gtest.h>

#include "platform/kit/KitLibrary.h"

namespace {

TEST(KitDataReaderTest, ReadsCollectionsWithEditionsMarkersAndClips) {
    KitLibrary kit;
    const std::string error = kit.LoadJson("test.json", R"({
      "clips": [{"name": "Pump", "length": 0.4, "events": [{"time": 0.1, "name": "Pump"}]}],
      "spriteCollections": [{"name": "C", "parts": {
        "Hair": [{"name": "Leaky", "edition": "Basic",
                  "sprites": [{"name": "Hair", "path": "a.svg", "size": [1, 2], "pivot": [0.5, 0.1]}]}],
        "Firearm2H": [{"name": "Gun", "sprites": [{"name": "Muzzle", "offset": [0.8, 0.1]}]}]}}],
      "firearmCollections": [{"name": "F", "firearms": [
        {"Name": "Gun", "Type": "Shotgun", "LoadType": "Drum", "FireRateInMinute": 90,
         "LoadAnimation": "Pump", "Meta": "Spread=4"}]}],
      "iconCollections": [{"name": "I", "icons": [{"path": "Hair/Basic/Leaky", "sprite": "i.svg"}]}]
    })");
    ASSERT_EQ(error, "");
    // A group with an edition is found as edition/name within its part, and its path puts the part
    // in front: Hair + Basic + Leaky gives "Hair/Basic/Leaky". The gun below has no edition and is
    // found by its bare name.
    const SpriteGroup* leaky = kit.FindSpriteCollection("C")->Find(KitPart::Hair, "Basic/Leaky");
    ASSERT_NE(leaky, nullptr);
    EXPECT_EQ(leaky->name, "Leaky");
    EXPECT_EQ(leaky->path, "Hair/Basic/Leaky");
    EXPECT_EQ(leaky->Sprite()->size, (Vec2{1, 2}));
    EXPECT_EQ(kit.FindSpriteCollection("C")->Find(KitPart::Head, "Basic/Leaky"),
              nullptr);  // by part
    const SpriteGroup* gun = kit.FindSpriteCollection("C")->Find(KitPart::Firearm2H, "Gun");
    ASSERT_NE(gun, nullptr);
    // The entry has an offset but no image path, which makes it a marker: a position on the weapon
    // and nothing to draw. As the group has no other entry, Sprite() finds no image.
    EXPECT_TRUE(gun->Find("Muzzle")->IsMarker());
    EXPECT_EQ(gun->Sprite(), nullptr);  // markers are not images
    FirearmDescription* f = kit.FindFirearmCollection("F")->Find("Gun");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Type, FirearmType::Shotgun);
    // Pins the number behind the name too, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(f->Type), 8);
    EXPECT_EQ(f->LoadType, FirearmLoadType::Drum);
    EXPECT_EQ(f->FireRateInMinute, 90);
    EXPECT_EQ(f->LoadAnimation.name, "Pump");
    // The firearm names its clip, and the length comes from the "clips" section: "Pump" resolves
    // to 0.4 seconds.
    EXPECT_FLOAT_EQ(f->LoadAnimation.length, 0.4f);
    EXPECT_EQ(f->GetMetaInt("Spread"), 4);
    // Icons use the same string as the group's path, so a group leads straight to its icon.
    EXPECT_EQ(kit.FindIconCollection("I")->Find("Hair/Basic/Leaky")->sprite, "i.svg");
}

// A broken document and the fragment that its error must contain.
struct BadCase {
    const char* text;
    const char* where;  // must appear in the error line
};

TEST(KitDataReaderTest, BrokenFileIsRefusedWholeWithTheEntryAtFault) {
    // The cases cover bad syntax, unknown fields, parts and enum values, missing fields, duplicate
    // groups, a fraction where a whole number is needed, a link to a clip that isn't there, and
    // events out of time order. Entries are named by index from 0, so Hair[1] is the second group.
    const BadCase cases[] = {
        {"{", "not valid JSON"},
        {R"({"sprites": []})", "file.sprites: unknown field"},
        {R"({"spriteCollections": [{"parts": {}}]})", "spriteCollections[0].name: missing"},
        {R"({"spriteCollections": [{"name": "C", "parts": {"Cape": []}}]})",
         "parts.Cape: unknown part"},
        {R"({"spriteCollections": [{"name": "C", "parts": {"Hair": [{"name": "A", "sprites": [{"name": "Hair", "path": "a.svg"}]}]}}]})",
         "Hair[0].sprites[0].size: missing"},
        {R"({"spriteCollections": [{"name": "C", "parts": {"Hair": [{"name": "A"}, {"name": "A"}]}}]})",
         "Hair[1]: a second group \"A\""},
        {R"({"firearmCollections": [{"name": "F", "firearms": [{"Name": "G", "FireRate": 5}]}]})",
         "firearms[0].FireRate: unknown field"},
        {R"({"firearmCollections": [{"name": "F", "firearms": [{"Name": "G", "FireRateInMinute": 1.5}]}]})",
         "FireRateInMinute: must be a whole number"},
        {R"({"firearmCollections": [{"name": "F", "firearms": [{"Name": "G", "Type": "Cannon"}]}]})",
         "Type: unknown value \"Cannon\""},
        {R"({"firearmCollections": [{"name": "F", "firearms": [{"Name": "G", "LoadAnimation": "Spin"}]}]})",
         "LoadAnimation: no clip \"Spin\""},
        {R"({"clips": [{"name": "X", "events": [{"time": 1, "name": "a"}, {"time": 0.5, "name": "b"}]}]})",
         "events[1].time: events must be in time order"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KitLibrary kit;
        // A good file first: a broken one must not disturb what is loaded.
        ASSERT_EQ(kit.LoadJson("good.json", R"({"spriteCollections": [{"name": "Kept"}]})"), "");
        const std::string error = kit.LoadJson("bad.json", c.text);
        EXPECT_NE(error.find("Character kit bad.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
        // Just "Kept" remains, even where the broken document had a valid collection name before
        // its fault.
        EXPECT_EQ(kit.SpriteCollections().size(), 1u);
        EXPECT_TRUE(kit.FirearmCollections().empty());
        // Clip "X" from the last case is refused along with its second event; nothing is loaded up
        // to the point of the error.
        EXPECT_EQ(kit.FindClip("X"), nullptr);
    }
}
}  // namespace
