// The start-up check of what the records name, over edited copies of the shipped data, through
// the boot's loader and through the real orbit-raid-tools binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "actors/enemies/EnemyController.h"
#include "actors/enemies/projectiles/BaseProjectile.h"
#include "content/ContentCheck.h"
#include "content/ContentRecords.h"
#include "content/actors/ActorPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

// Wraps s in single quotes for the shell. A quote inside closes the string, adds an escaped quote
// and opens it again: it's becomes 'it'\''s'. Spaces and dollar signs in a path then reach the
// tool unchanged.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// What one run of the tool left behind. The code is -1 when the pipe could not be opened or the
// command did not exit normally, which no real exit status can be mistaken for.
struct ToolOutcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the tool through the shell and waits for it. popen gives back one stream, so stdout comes
// through the pipe while stderr goes to errFile and is read after pclose, when the command has
// finished. The paths are quoted but command_name is not, so it must be a plain word.
ToolOutcome RunTool(const std::string& command_name, const std::string& dataRoot,
                    const std::string& errFile) {
    const std::string tool = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools";
    std::string command = Quoted(tool) + " " + command_name + " --data-root " + Quoted(dataRoot) +
                          " 2>" + Quoted(errFile);
    ToolOutcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    // The pipe has been read to its end by now; closing it earlier could cut the tool off in the
    // middle of its output.
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    o.err.assign(std::istreambuf_iterator<char>(in), {});
    return o;
}

ToolOutcome RunRecordsTool(const std::string& dataRoot, const std::string& errFile) {
    return RunTool("records", dataRoot, errFile);
}

/// A copy of the shipped data folder in which one records file can be edited.
class DataCopy {
  public:
    DataCopy() {
        std::filesystem::copy(ORBIT_SOURCE_DATA_DIR, Root(),
                              std::filesystem::copy_options::recursive);
    }
    std::string Root() const { return dir_.File("data"); }
    std::string File(const std::string& name) const { return Root() + "/" + name; }
    // Parses one file, lets edit change the tree in place and writes it back. The name may hold a
    // subfolder, as in levels/tutorial.tmj, as long as the content is JSON.
    void Edit(const std::string& name, const std::function<void(json&)>& edit) const {
        json j;
        {
            // The inner block closes the input before the same file is truncated for writing.
            std::ifstream in(File(name));
            j = json::parse(in);
        }
        edit(j);
        // The unnamed stream is destroyed at the end of the statement, which flushes the file
        // before a loader or the tool opens it.
        std::ofstream(File(name), std::ios::trunc) << j.dump(2);
    }
    std::string ErrFile() const { return dir_.File("stderr.txt"); }

  private:
    TempDir dir_;
};

// Both indexes count from 0, so Level(j, 0, 15) is level 16 of the first planet. The result refers
// into the tree, so assigning to it edits the content. A misspelt key would not fail here: the
// non-const operator[] adds it as null.
json& Level(json& planets, int planet, int level) {
    return planets["PlanetParameters"][planet]["levelsCollection"]["levelParameters"][level];
}

TEST(ContentCheckTest, ShippedDataNamesOnlyWhatExists) {
    RecordsResult r = ContentRecords::Load(ORBIT_SOURCE_DATA_DIR);
    EXPECT_TRUE(r.ok) << r.error;
    DataCopy copy;
    ToolOutcome o = RunRecordsTool(copy.Root(), copy.ErrFile());
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "ok\n");
}

TEST(ContentCheckTest, AMisspeltNameStopsTheStartWithOneLineNamingFileRecordAndField) {
    // One edit and the parts of the message it must cause. record is the path as the message
    // prints it, which differs from the JSON keys: weaponParameters[3] is shown as weapons[3],
    // LooksItems[4] as looks[4]. A field of the whole file has no index, as with
    // firearmcollection.
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        std::string record;
        std::string field;
        std::string value;
    };
    const std::string level1 = "planets[0].levelsCollection.levelParameters[1]";
    const Case cases[] = {
        {"planets.json",
         [](json& j) { Level(j, 0, 1)["enemyParameters"][2]["enemyPrefab"] = "enemies/chaserr"; },
         level1 + ".enemyParameters[2]", "enemyPrefab", "enemies/chaserr"},
        {"planets.json", [](json& j) { Level(j, 0, 1)["gridPrefab"] = "levels/green_planet_2"; },
         level1, "gridPrefab", "levels/green_planet_2"},
        {"planets.json",
         [](json& j) { Level(j, 1, 0)["backgroundPrefab"] = "backgrounds/frozen_plant"; },
         "planets[1].levelsCollection.levelParameters[0]", "backgroundPrefab",
         "backgrounds/frozen_plant"},
        {"planets.json",
         [](json& j) { j["PlanetParameters"][1]["image"] = "sprites/planets/frozen.svg"; },
         "planets[1]", "image", "sprites/planets/frozen.svg"},
        {"weapons.json",
         [](json& j) { j["weaponParameters"][3]["icon"] = "kit/icons/firearm2h/ar7.svg"; },
         "weapons[3]", "icon", "kit/icons/firearm2h/ar7.svg"},
        {"weapons.json",
         [](json& j) { j["weaponParameters"][2]["projectilePrefab"] = "bullets/sg-12"; },
         "weapons[2]", "projectilePrefab", "bullets/sg-12"},
        {"weapons.json", [](json& j) { j["firearmcollection"] = "Firearm"; }, "weapons",
         "firearmcollection", "Firearm"},
        {"weapons.json", [](json& j) { j["weaponParameters"][4]["name"] = "PX-6"; }, "weapons[4]",
         "name", "PX-6"},
        {"looks.json", [](json& j) { j["LooksItems"][4]["spriteGroupEntry"] = "CombatHelmt"; },
         "looks[4]", "spriteGroupEntry", "CombatHelmt"},
        {"alien_kinds.json",
         [](json& j) {
             j["alienKinds"][3]["enemyAttacks"][2]["attackProjectile"] = "projectiles/boomerrang";
         },
         "alienKinds[3].enemyAttacks[2]", "attackProjectile", "projectiles/boomerrang"},
        {"alien_kinds.json",
         [](json& j) { j["alienKinds"][0]["enemyAttacks"][0]["headRenderer"] = "Mouht"; },
         "alienKinds[0].enemyAttacks[0]", "headRenderer", "Mouht"},
        {"alien_kinds.json", [](json& j) { j["alienKinds"][2]["enemyPrefab"] = "enemies/jumpr"; },
         "alienKinds[2]", "enemyPrefab", "enemies/jumpr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.record + " " + c.field);
        DataCopy copy;
        copy.Edit(c.file, c.breakIt);
        // The message is pinned from the file's path up to the comma after the value, for example
        // weapons[3]: field "icon" names "kit/icons/firearm2h/ar7.svg". The reason that follows
        // the comma is free to change.
        const std::string expected = copy.File(c.file) + ": " + c.record + ": field \"" + c.field +
                                     "\" names \"" + c.value + "\", ";

        RecordsResult r = ContentRecords::Load(copy.Root(), copy.Root());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(expected, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);

        ToolOutcome o = RunRecordsTool(copy.Root(), copy.ErrFile());
        EXPECT_NE(o.code, 0);
        EXPECT_EQ(o.out, "");
        // The tool must print the loader's own message, path included, so both calls have to be
        // given the same spelling of the root.
        EXPECT_EQ(o.err, r.error + "\n");
    }
}

TEST(ContentCheckTest, ATemplateWithoutItsKindRecordStopsTheStart) {
    DataCopy copy;
    // The gap is the other way round here: the template exists but its record, entry 4, is gone.
    // With no entry to point at, the message names the whole list.
    copy.Edit("alien_kinds.json", [](json& j) { j["alienKinds"].erase(4); });
    RecordsResult r = ContentRecords::Load(copy.Root(), copy.Root());
    EXPECT_EQ(r.error, copy.File("alien_kinds.json") +
                           ": alienKinds: alien template \"enemies/skull_boss\" has no record");
}

TEST(ContentCheckTest, ATutorialMapTheFirstRunCouldNotFinishStopsTheStart) {
    // Objects of the map's "Tutorial" layer, by type.
    auto layerObject = [](json& map, const std::string& type) -> json& {
        // Returns the first match. The json& return type matters: without it the lambda would
        // return a copy and the edit would be lost.
        for (json& layer : map["layers"])
            if (layer["name"] == "Tutorial")
                for (json& o : layer["objects"])
                    if (o["type"] == type) return o;
        // Stops an edit that finds nothing to break, so a changed map fails with a clear reason
        // and not as a load that passed.
        throw std::runtime_error("no " + type);
    };
    struct Case {
        std::function<void(json&)> breakIt;
        std::string says;
    };
    // The first case changes the type of the one portal, so its count falls to 0 while PlayerStart
    // stays at 1. The two cases after it rely on the text and the alien's name being the first
    // property of their objects.
    const Case cases[] = {
        {[&](json& m) { layerObject(m, "TutorialPortal")["type"] = "Portal"; },
         "the \"Tutorial\" layer needs one PlayerStart and one TutorialPortal (it has 1 and 0)"},
        {[&](json& m) { layerObject(m, "TextChangePoint")["properties"][0]["value"] = ""; },
         "has no text"},
        {[&](json& m) { layerObject(m, "Alien")["properties"][0]["value"] = "enemies/patrol"; },
         "a practice alien names \"enemies/patrol\""},
        {[](json& m) {
             for (json& layer : m["layers"])
                 if (layer["name"] == "Tutorial") layer["name"] = "Hints";
         },
         "no \"Tutorial\" object layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        DataCopy copy;
        copy.Edit("levels/tutorial.tmj", c.breakIt);
        RecordsResult r = ContentRecords::Load(copy.Root(), copy.Root());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(copy.File("levels/tutorial.tmj") + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    DataCopy missing;
    std::filesystem::remove(missing.File("levels/tutorial.tmj"));
    RecordsResult r = ContentRecords::Load(missing.Root(), missing.Root());
    EXPECT_NE(r.error.find("the tutorial's map is missing"), std::string::npos) << r.error;
}

// The level checker: the shipped levels pass, and one broken level per rule is reported on a
// line of its own naming the level and what to fix.
TEST(LevelCheckTest, ShippedLevelsPass) {
    DataCopy copy;
    ToolOutcome o = RunTool("check-levels", copy.Root(), copy.ErrFile());
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "ok\n");
    EXPECT_EQ(o.err, "");
}

TEST(LevelCheckTest, EachBrokenLevelIsReportedOnALineOfItsOwn) {
    // rule just labels the failure output. expected is looked for anywhere in stderr, so an edit
    // that breaks more than one rule still passes when its own line is there.
    struct Case {
        const char* rule;
        const char* file;
        std::function<void(json&)> breakIt;
        std::string expected;
    };
    // A level is named by planet, number counted from 1 and gridPrefab. The missing map case
    // changes gridPrefab itself, so it spells out its own prefix, and the misspelt alien is
    // reported by its record path instead.
    const std::string first = "Green Planet level 1 (levels/green_planet_01): ";
    // Cell (column, row from the top) of the first map's Ground layer.
    auto cell = [](json& map, int column, int row) -> json& {
        // The data is one list, row after row from the top, so the index is row * width + column.
        // Cells are 2.56 wide from x 0: column 27 starts at 27 * 2.56 = 69.12, the wall at x 69 in
        // the chaser case. Layer 0 has to be Ground.
        return map["layers"][0]["data"][row * map["width"].get<int>() + column];
    };
    const Case cases[] = {
        {"map missing", "planets.json",
         [](json& j) { Level(j, 0, 0)["gridPrefab"] = "levels/green_planet_99"; },
         "Green Planet level 1 (levels/green_planet_99): map missing"},
        {"map unreadable", "levels/green_planet_01.tmj",
         [](json& j) { j["orientation"] = "isometric"; }, first + "map unreadable: "},
        {"hero spawn in solid tiles", "planets.json",
         [](json& j) {
             Level(j, 0, 0)["playerPosition"] = {3.0, -5.0};
         },
         first + "the hero spawn at (3.00, -5.00) is inside solid tiles"},
        {"portal off the map", "planets.json",
         [](json& j) {
             // Column 0 starts at x 0, so -4 lies left of the map.
             Level(j, 0, 0)["portalPosition"] = {-4.0, -1.06};
         },
         first + "the portal at (-4.00, -1.06) is off the map"},
        {"alien in the air", "planets.json",
         [](json& j) {
             Level(j, 0, 0)["enemyParameters"][0]["transformPosition"] = {24.32, 1.0};
         },
         first + "alien 0 (enemies/patroller) at (24.32, 1.00) is not standing on ground"},
        {"way point off the platform", "planets.json",
         [](json& j) {
             Level(j, 0, 0)["enemyParameters"][2]["wayPoint2Position"] = {140.0, -2.56};
         },
         first + "alien 2 (enemies/patroller): its way from x 70.62 to x 140.00 leaves its "
                 "platform at x "},
        {"spike field without a respawn point", "planets.json",
         [](json& j) { Level(j, 0, 0)["deathWithSpikesRespawnLocations"] = json::array(); },
         first + "the spike field at x 40.96 to 43.52 (map object 1) has no respawn point"},
        {"respawn point over the field itself", "planets.json",
         [](json& j) {
             // The nested braces make a list of one point. 42.0 lies between the field's own
             // edges, 40.96 and 43.52, so the point does not count and the message is the same as
             // with an empty list.
             Level(j, 0, 0)["deathWithSpikesRespawnLocations"] = {{42.0, -1.06}};
         },
         first + "the spike field at x 40.96 to 43.52 (map object 1) has no respawn point"},
        {"help note out of the level", "planets.json",
         [](json& j) { Level(j, 0, 0)["helpNotes"][2]["endPositionX"] = 400.0; },
         first + "help note 2 (\"Spikes hurt: jump over them\") spans x 28.16 to 400.00, out of "
                 "the level"},
        {"boss level without a boss", "planets.json",
         [](json& j) {
             // Replacing the boss rather than erasing it keeps the number of aliens, so the rule
             // on too few aliens stays out of play.
             for (json& e : Level(j, 0, 15)["enemyParameters"])
                 if (e["enemyPrefab"] == "enemies/skull_boss") e["enemyPrefab"] = "enemies/shooter";
         },
         "Green Planet level 16 (levels/green_planet_16): is a boss level with no boss"},
        {"too few aliens", "planets.json",
         [](json& j) {
             // The higher index goes first. The level has four aliens; erasing 1 first would leave
             // indexes 0 to 2, and erase(3) would then be out of range.
             Level(j, 0, 0)["enemyParameters"].erase(3);
             Level(j, 0, 0)["enemyParameters"].erase(1);
         },
         first + "has 2 aliens, fewer than the 3 its place in the campaign asks for"},
        {"name not in the records", "planets.json",
         [](json& j) { Level(j, 0, 0)["enemyParameters"][1]["enemyPrefab"] = "enemies/chasr"; },
         "planets[0].levelsCollection.levelParameters[0].enemyParameters[1]: field "
         "\"enemyPrefab\" names \"enemies/chasr\""},
        // A rock at x 69, in reach of the chaser at x 60: it would run into it after the hero.
        {"chaser in reach of a wall", "levels/green_planet_01.tmj",
         [&cell](json& map) { cell(map, 27, 7) = 1; },
         first + "alien 1 (enemies/chaser) at (60.16, -2.56) would chase the hero into the wall at "
                 "x 69."},
        // A rock two cells above the floor at x 10: a double jump from its top goes above the
        // view.
        {"surface too high for the view", "levels/green_planet_01.tmj",
         [&cell](json& map) {
             // Rows 7 and 6 stack to a rock two cells high with its top at y 2.56. Column 4 spans
             // x 4 * 2.56 = 10.24 to 12.80, the numbers in the message.
             cell(map, 4, 7) = 9;
             cell(map, 4, 6) = 1;
         },
         first + "a double jump from the surface at x 10.24 to 12.80, y 2.56, carries the hero "
                 "out of the view below the HUD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        DataCopy copy;
        copy.Edit(c.file, c.breakIt);
        ToolOutcome o = RunTool("check-levels", copy.Root(), copy.ErrFile());
        EXPECT_EQ(o.code, 1);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(o.err.find(c.expected), std::string::npos) << o.err;
        // One line per finding, each naming the records file it is about.
        std::istringstream lines(o.err);
        for (std::string line; std::getline(lines, line);)
            EXPECT_NE(line.find(copy.Root()), std::string::npos) << line;
    }
}

TEST(LevelCheckTest, AnEffectNumberTheLibraryLacksIsReported) {
    RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
    ASSERT_TRUE(r.ok) << r.error;
    const ContentCheck check(ORBIT_SOURCE_DATA_DIR, ORBIT_SOURCE_DATA_DIR);
    // What the game's code asks for is all there.
    EXPECT_EQ(check.CheckLevels(r.records, ContentCheck::EffectsInUse()),
              std::vector<std::string>{});
    // The first number is in the library and must stay silent; the second, 54, is not, and its
    // label goes into the message. Comparing the whole list shows that nothing else was reported.
    const std::vector<std::string> found = check.CheckLevels(
        r.records, {{EnemyController::kDeathEffect, "the alien death"}, {54, "a test burst"}});
    EXPECT_EQ(found, std::vector<std::string>{
                         "effects library: a test burst shows effect 54, which the library does "
                         "not have"});
}

// The alien shots name their hit effects inside their templates: each must be in the library
// too (the level checker covers the numbers the code names outright).
class ShotEffectsTest : public EngineFixture {};

TEST_F(ShotEffectsTest, EveryShotsHitEffectIsInTheLibrary) {
    const std::map<int, Prefab> library = ParticleEffects();
    int named = 0;
    for (const std::string& id : EnemyProjectiles::Ids()) {
        SCOPED_TRACE(id);
        // The effect's number is a field of a component, so the shot is instantiated to read it.
        Object* shot = Object::Instantiate(EnemyProjectiles::ById(id));
        ASSERT_NE(shot, nullptr);
        auto* projectile = shot->GetComponent<Game::Projectiles::BaseProjectile>();
        ASSERT_NE(projectile, nullptr);
        const int effect = projectile->explosionAnimationId;
        if (effect == 0) continue;  // no effect
        ++named;
        ASSERT_EQ(library.count(effect), 1u) << effect;
        // An entry can exist and still hold an empty prefab, so the prefab is tested as well as
        // the number.
        EXPECT_TRUE(static_cast<bool>(library.at(effect)));
    }
    // Without this the test would pass even if all the shots had effect 0 and the loop checked
    // nothing.
    EXPECT_GT(named, 0);
}

}  // namespace
