/*
 * Tests the records loader from whole folder to single field. The shipped folder is loaded first,
 * and the rules its authors must keep are checked on the typed records. Then one fault at a time
 * is made in a parsed JSON tree and passed to LoadFromJson, which returns the error as a string.
 * Last, files in a temporary folder are broken or removed to see how Load reports them. In both
 * failure tests the error must be one line naming the place.
 */
#include "core/RecordsLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "support/TempDir.h"

using nlohmann::json;

namespace {
// Parses without exceptions: the false makes bad or absent content come back as a discarded value,
// which the caller has to test before editing it.
json Shipped(const std::string& name) {
    std::ifstream in(std::string(ORBIT_SOURCE_DATA_DIR) + "/" + name);
    return json::parse(in, nullptr, false);
}

// Turns a planet's name into the form used in asset ids: "Green Planet" becomes "green_planet".
// The cast is needed because tolower is undefined for negative char values.
std::string Snake(std::string s) {
    for (char& c : s)
        c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Indexes count from 0: Level(j, 1, 2) is the third level of the second planet. The reference
// points into the tree, so an assignment or erase through it changes what is loaded next.
json& Level(json& planets, int planet, int level) {
    return planets["PlanetParameters"][planet]["levelsCollection"]["levelParameters"][level];
}
}  // namespace

TEST(RecordsLoaderTest, ShippedCatalogueLoadsAndKeepsTheAuthoringRules) {
    RecordsResult result = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.error, "");
    const GameRecords& r = result.records;

    const auto& planets = r.planets.PlanetParameters;
    // Stops on another count, since names and minLevels below have three entries and are indexed
    // by planet.
    ASSERT_EQ(planets.size(), 3u);
    const char* names[] = {"Green Planet", "Frozen Planet", "Lava Planet"};
    const size_t minLevels[] = {8, 5, 5};
    // Starting at -1 lets the first planet's required level of 0 pass the strictly greater test.
    int previousRequiredLevel = -1;
    // Lives outside the planet loop, so coin rewards have to keep rising from one planet to the
    // next and not start over.
    int previousCoins = -1;
    for (size_t p = 0; p < planets.size(); ++p) {
        const PlanetParameters& planet = planets[p];
        SCOPED_TRACE(planet.name);
        EXPECT_EQ(planet.name, names[p]);
        EXPECT_EQ(planet.isLastPlanet, p == 2);
        EXPECT_GT(planet.requiredLevel, previousRequiredLevel);
        previousRequiredLevel = planet.requiredLevel;
        const auto& levels = planet.levelsCollection.levelParameters;
        ASSERT_GE(levels.size(), minLevels[p]);
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelParameters& l = levels[i];
            EXPECT_EQ(l.isBossLevel, i + 1 == levels.size()) << l.levelName;
            char grid[64];
            // Ids count from 1 with two digits: the first planet's level at i 0 must use
            // "levels/green_planet_01".
            std::snprintf(grid, sizeof grid, "levels/%s_%02zu", Snake(planet.name).c_str(), i + 1);
            EXPECT_EQ(l.gridPrefab.id, grid);
            EXPECT_EQ(l.backgroundPrefab.id, "backgrounds/" + Snake(planet.name));
            // The portal must lie more than 90 units to the right of the hero's start; one on the
            // left gives a negative difference and fails.
            EXPECT_GT(l.portalPosition.x - l.playerPosition.x, 90.0f) << l.levelName;
            // Boss levels are left out on both sides: their reward is not tested and does not
            // raise the bar for the level after.
            if (!l.isBossLevel) {
                EXPECT_GT(l.coinsReward, previousCoins) << l.levelName;
                previousCoins = l.coinsReward;
            }
        }
    }
    EXPECT_EQ(planets[0].requiredLevel, 0);
    EXPECT_EQ(planets[0].coinsPrice, 0);
    EXPECT_FALSE(planets[0].levelsCollection.levelParameters[0].helpNotes.empty());

    const auto& weapons = r.weapons.weaponParameters;
    ASSERT_GE(weapons.size(), 4u);
    EXPECT_EQ(weapons[0].name, "PR-9000");
    EXPECT_EQ(weapons[0].priceCoins, 0);

    // One counter for each item type. The type is used as the index, so its values must run from 0
    // to 4; a sixth type needs a larger array.
    int perType[5] = {};
    for (const auto& item : r.looks.LooksItems) ++perType[item.type];
    for (int count : perType) EXPECT_GE(count, 4);
    EXPECT_FALSE(r.prodConfig.apiBaseUrl.empty());
}

TEST(RecordsLoaderTest, BrokenRecordsAreNamedInOneLine) {
    // One fault in one file and the whole message it must give. The text is compared in full, so
    // rewording an error in the loader means changing it here.
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        std::string expected;
    };
    // The path of Level(j, 1, 2) as messages print it, with positions from 0, so this is the level
    // whose levelNumber is 3.
    const std::string lvl = "planets[1].levelsCollection.levelParameters[2]";
    // Types are strict: the string "3", 2.5, -1 and true are all refused where a non-negative
    // integer is due. Rules across records come on top: levelNumber 4 is a valid integer, but at
    // index 2 it must be 2 + 1 = 3. Renaming "Headband" makes it missing, while giving it the type
    // armor keeps it present and breaks the rule on its type.
    const Case cases[] = {
        {"planets.json", [](json& j) { Level(j, 1, 2).erase("xpReward"); },
         "planets.json: " + lvl + ": missing field \"xpReward\""},
        {"planets.json", [](json& j) { Level(j, 1, 2)["levelNumber"] = "3"; },
         "planets.json: " + lvl + ": field \"levelNumber\" must be a non-negative integer"},
        {"planets.json", [](json& j) { Level(j, 1, 2)["coinsReward"] = 2.5; },
         "planets.json: " + lvl + ": field \"coinsReward\" must be a non-negative integer"},
        {"planets.json", [](json& j) { Level(j, 1, 2)["gemsReward"] = -1; },
         "planets.json: " + lvl + ": field \"gemsReward\" must be a non-negative integer"},
        {"planets.json", [](json& j) { Level(j, 1, 2)["portalPosition"] = {4.0}; },
         "planets.json: " + lvl + ": field \"portalPosition\" must be an [x, y] point"},
        {"planets.json",
         [](json& j) { Level(j, 1, 2)["deathWithSpikesRespawnLocations"][1] = "x"; },
         "planets.json: " + lvl +
             ": field \"deathWithSpikesRespawnLocations\" entry 1 must be an [x, y] point"},
        {"planets.json", [](json& j) { Level(j, 1, 2)["isBosLevel"] = true; },
         "planets.json: " + lvl + ": unknown field \"isBosLevel\""},
        {"planets.json", [](json& j) { Level(j, 1, 2)["levelNumber"] = 4; },
         "planets.json: " + lvl + ": levelNumber is 4, must be 3 (list index + 1)"},
        {"planets.json", [](json& j) { Level(j, 1, 2)["isLastLevel"] = true; },
         "planets.json: " + lvl + ": isLastLevel must be true on the last level only"},
        {"planets.json",
         [](json& j) { Level(j, 0, 0)["healBoxes"][0]["maxHealthIncrease"] = true; },
         "planets.json: planets[0].levelsCollection.levelParameters[0].healBoxes[0]: "
         "field \"maxHealthIncrease\" must be a non-negative integer"},
        {"planets.json", [](json& j) { Level(j, 0, 0)["helpNotes"][1].erase("noteText"); },
         "planets.json: planets[0].levelsCollection.levelParameters[0].helpNotes[1]: missing field "
         "\"noteText\""},
        {"planets.json",
         [](json& j) {
             // Three levels of braces: the list, the one object in it, and its key and value. The
             // alien has a prefab but no position, so the missing field is reported at index 0.
             Level(j, 0, 3)["enemyParameters"] = {{{"enemyPrefab", "enemies/slime"}}};
         },
         "planets.json: planets[0].levelsCollection.levelParameters[3].enemyParameters[0]: "
         "missing field \"transformPosition\""},
        {"planets.json", [](json& j) { Level(j, 0, 3) = 7; },
         "planets.json: planets[0].levelsCollection.levelParameters[3]: must be an object"},
        {"planets.json",
         [](json& j) { j["PlanetParameters"][1]["levelsCollection"]["worldName"] = "Frozen"; },
         "planets.json: planets[1]: levelsCollection.worldName \"Frozen\" differs from name "
         "\"Frozen Planet\""},
        {"planets.json", [](json& j) { j["PlanetParameters"][2]["isLastPlanet"] = false; },
         "planets.json: planets[2]: isLastPlanet must be true on the last planet only"},
        {"planets.json",
         [](json& j) {
             // Both names change together. With name alone, worldName would differ from it, and
             // that rule's message could come instead of the missing planet's.
             j["PlanetParameters"][1]["name"] = "Ice Planet";
             j["PlanetParameters"][1]["levelsCollection"]["worldName"] = "Ice Planet";
         },
         "planets.json: planets: required planet \"Frozen Planet\" is missing"},
        {"weapons.json", [](json& j) { j["weaponParameters"][2]["name"] = "PR-9000"; },
         "weapons.json: weapons[2]: duplicate weapon name \"PR-9000\""},
        {"weapons.json", [](json& j) { j["weaponParameters"].erase(1); },
         "weapons.json: weapons: required weapon \"LR-100\" is missing"},
        {"weapons.json", [](json& j) { j["weaponParameters"][1]["accuracy"] = 150; },
         "weapons.json: weapons[1]: field \"accuracy\" must be a percentage 0-100"},
        {"weapons.json", [](json& j) { j["weaponParameters"][0]["upgradeMultiplier"] = "0.2"; },
         "weapons.json: weapons[0]: field \"upgradeMultiplier\" must be a number"},
        {"weapons.json", [](json& j) { j.erase("spriteCollection"); },
         "weapons.json: weapons: missing field \"spriteCollection\""},
        {"looks.json", [](json& j) { j["LooksItems"][3]["verboseName"] = "None"; },
         "looks.json: looks[3]: duplicate verboseName \"None\""},
        {"looks.json", [](json& j) { j["LooksItems"][2]["type"] = "hat"; },
         "looks.json: looks[2]: field \"type\" must be one of \"helmet\", \"armor\", \"head\", "
         "\"hair\", \"eye\""},
        {"looks.json", [](json& j) { j["LooksItems"][1]["verboseName"] = "Bandana"; },
         "looks.json: looks: required item \"Headband\" (helmet) is missing"},
        {"looks.json", [](json& j) { j["LooksItems"][1]["type"] = "armor"; },
         "looks.json: looks: item \"Headband\" must be of type \"helmet\""},
        {"config.json", [](json& j) { j["prodConfig"]["apiBaseUrl"] = "http://127.0.0.1:8080/"; },
         "config.json: config.prodConfig: field \"apiBaseUrl\" must not end with a slash"},
        {"config.json", [](json& j) { j.erase("devConfig"); },
         "config.json: config: missing field \"devConfig\""},
        {"config.json", [](json& j) { j = json::array(); },
         "config.json: config: must be an object"},
        {"alien_kinds.json",
         [](json& j) { j["alienKinds"][3]["enemyAttacks"][1]["attackType"] = "TripleShot"; },
         "alien_kinds.json: alienKinds[3].enemyAttacks[1]: field \"attackType\" must be one of "
         "\"SimpleHorizontalShots\", \"ShootAtPlayer\", \"ShootHalfArc\", "
         "\"TripleHorizontalShot\", \"DoubleAnimationAttack\", \"MultipleAttacks\", "
         "\"AimAndShootAtPlayer\""},
        {"alien_kinds.json", [](json& j) { j["alienKinds"][0]["movementType"] = 1; },
         "alien_kinds.json: alienKinds[0]: field \"movementType\" must be a string"},
        {"alien_kinds.json",
         [](json& j) { j["alienKinds"][2]["enemyAttacks"][0].erase("headRenderer"); },
         "alien_kinds.json: alienKinds[2].enemyAttacks[0]: missing field \"headRenderer\""},
        {"alien_kinds.json",
         [](json& j) { j["alienKinds"][0]["enemyAttacks"][0]["attackProjectile"] = ""; },
         "alien_kinds.json: alienKinds[0].enemyAttacks[0]: field \"attackProjectile\" must name a "
         "projectile for \"SimpleHorizontalShots\""},
        {"alien_kinds.json", [](json& j) { j["alienKinds"][1]["enemyAttacks"] = json::array(); },
         "alien_kinds.json: alienKinds[1]: field \"enemyAttacks\" must list at least one attack"},
        {"alien_kinds.json", [](json& j) { j["alienKinds"][4]["health"] = 350; },
         "alien_kinds.json: alienKinds[4]: unknown field \"health\""},
        {"alien_kinds.json",
         [](json& j) { j["alienKinds"][1]["enemyPrefab"] = "enemies/patroller"; },
         "alien_kinds.json: alienKinds[1]: duplicate enemyPrefab \"enemies/patroller\""},
    };
    for (const Case& c : cases) {
        json j = Shipped(c.file);
        ASSERT_FALSE(j.is_discarded()) << c.file;
        c.breakIt(j);
        GameRecords records;
        // Gets the bare file name, so messages start with "planets.json: " here, while Load puts
        // the full path in front.
        std::string error = RecordsLoader::LoadFromJson(c.file, j, records);
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(RecordsLoaderTest, UnreadableFilesAreNamedWithTheirPath) {
    TempDir dir;
    for (const char* name :
         {"planets.json", "weapons.json", "looks.json", "config.json", "alien_kinds.json"}) {
        std::filesystem::copy_file(std::string(ORBIT_SOURCE_DATA_DIR) + "/" + name, dir.File(name));
    }
    // Shows that the five copied files are enough for Load, so the failures below come from the
    // changes made to them.
    ASSERT_TRUE(RecordsLoader::Load(dir.Path()).ok);

    std::ofstream(dir.File("weapons.json"), std::ios::trunc)
        << "{\n  \"spriteCollection\": \"Weapons\",\n}\n";
    RecordsResult broken = RecordsLoader::Load(dir.Path());
    EXPECT_FALSE(broken.ok);
    // Tests a prefix: what the JSON library says after the line number is left open.
    EXPECT_EQ(
        broken.error.rfind(dir.File("weapons.json") + ": not valid JSON (parse error at line 3", 0),
        0u)
        << broken.error;
    EXPECT_EQ(broken.error.find('\n'), std::string::npos);

    std::filesystem::remove(dir.File("looks.json"));
    // weapons.json is repaired so that the absent looks.json is the one fault left.
    // overwrite_existing is needed because the broken file is still in place, and copy_file would
    // otherwise throw.
    std::filesystem::copy_file(std::string(ORBIT_SOURCE_DATA_DIR) + "/weapons.json",
                               dir.File("weapons.json"),
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(RecordsLoader::Load(dir.Path()).error, dir.File("looks.json") + ": cannot be read");
}
